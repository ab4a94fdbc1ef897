/*
 * Turns the rows of an order, delivery note or invoice into changes to the sales, purchase and
 * stock counters on the cards, and writes them. One group of functions only works out a list of
 * changes, from the entry window when a document is added or from the saved document when it is
 * taken back. The Kirjaa functions then apply such lists, one transaction to a card file, and
 * stock changes also go to the stock log. A batch leaves its mark in what it was written to, so
 * writing it again changes nothing there. Counters too large for their column stay as they were
 * and gather in JaaneetLaskurit, which KerroJaaneetLaskurit shows and empties after the write.
 */
#include "registers/counters/tilasto.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

namespace kolvek {

namespace {

const char* const Tilasto = "Tilasto";
const char* const Ikkuna = "frmLasku";

// A blank cell counts as 0, so a counter never written before can be added to like any other, and
// a Sum over no rows gives 0 instead of Null.
double luku(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? 0.0 : arvo.toDouble();
}

QString teksti(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

// The value stands in column 1 of the row. A table not yet filled, or a row too short, gives an
// empty text instead of an index out of range; rivi itself must not be negative.
QString arvo(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    return teksti(taulu.at(rivi).at(1));
}

// Whether the counters take the net amounts. Only the exact text True means net: a missing or
// different setting means gross.
bool nettona()
{
    return fe_LueIniAjossa(YritysKansio + QStringLiteral("tilatapa.oma"), QStringLiteral("optNetto")) ==
           QLatin1String("True");
}

// The amount payable over the rows' total of the entry window; 1 when the
// rows total 0.
double ikkunanKerroin()
{
    const double yhteensa = yleisVal(arvo(SummaTiedot, 0));
    // With rows totalling 200 and 180 payable the factor is 0.9, so a row of 50 is counted as 45.
    // The test for 0 keeps the division from failing on a document whose rows cancel out.
    return yhteensa == 0 ? 1.0 : yleisVal(arvo(SummaTiedot, 5)) / yhteensa;
}

// The work rows of the document being entered, in table order.
jet::Recordset tyorivit(jet::Database db)
{
    // A caller that already holds the rows' database gives it; an empty handle means the work file
    // in the temporary folder.
    if (db.isNothing())
        db = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
}

// The header table and the row table of one kind of document. They hold string literals, so the
// pointers stay valid however long the struct is kept.
struct Taulut {
    const char* otsikot;
    const char* rivit;
};

Taulut taulut(const QString& tyyppi)
{
    if (tyyppi == QLatin1String("tilaus"))
        return {"Tilausotsikot", "Tilausrivit"};
    if (tyyppi == QStringLiteral("lähete"))
        return {"Laheteotsikot", "Laheterivit"};
    // Everything else falls here, both "lasku" and "lasku2" of the decreasing functions included,
    // so a new kind of document needs its own branch above.
    return {"Laskuotsikot", "Tuoterivit"};
}

// The batches written into a file, with the part of the file they were
// written to ("tuote", "asiakas", "loki"): one file may hold both kinds of
// cards. "zz" keeps it out of the register's list of tables.
const QString Kirjatut = QStringLiteral("zzKirjatut");

bool kirjattu(jet::Database& db, const Kirjausera& era, const QString& osa)
{
    // The table is made at the first question, so the SELECT below and the later INSERT and DELETE
    // in the same file find it there.
    db.CreateTableIfMissing(QStringLiteral("CREATE TABLE [zzKirjatut] (Erä TEXT (255), Osa TEXT (255))"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Erä FROM zzKirjatut WHERE Erä = ? AND Osa = ?"),
                                         {vb::Variant(era.tunniste), vb::Variant(osa)}, jet::dbOpenSnapshot);
    return !rs.Eof();
}

void merkitseKirjatuksi(jet::Database& db, const Kirjausera& era, const QString& osa)
{
    // Adds a row without looking for an earlier one; the callers ask kirjattu first.
    db.Execute(QStringLiteral("INSERT INTO zzKirjatut (Erä, Osa) VALUES (?, ?)"),
               {vb::Variant(era.tunniste), vb::Variant(osa)});
}

// The batches no longer owed whose marks wait, by the part of the file
// ("asiakas", "tuote", "loki"), for the next transaction that writes it.
QHash<QString, QStringList> g_odottavat;

// Inside the transaction that marks a batch into the part: the waiting marks
// go with it. Let go of only after the commit (odottavatPoistettu).
void poistaOdottavat(jet::Database& db, const QString& osa)
{
    // value() gives an empty list for a part with nothing waiting. The table must exist by now:
    // the callers have either asked kirjattu in this file or looked for the table themselves.
    for (const QString& odottava : g_odottavat.value(osa))
        db.Execute(QStringLiteral("DELETE * FROM zzKirjatut WHERE Erä = ? AND Osa = ?"),
                   {vb::Variant(odottava), vb::Variant(osa)});
}

void odottavatPoistettu(const QString& osa)
{
    // Were this done before the commit, a failed transaction would leave the marks in the file
    // with nobody remembering to delete them.
    g_odottavat.remove(osa);
}

// Whether the card file, now held for writing, is still to get the batch.
// The mark is written in the same transaction as the changes, so a kill
// anywhere leaves either both or neither: applying and marking can never
// come apart, which a mark in the billing database could.
bool kirjattavana(jet::Database& db, const Kirjausera* era, const QString& osa)
{
    // Changes given without a batch carry no mark and are written each time they are given.
    if (!era)
        return true;
    // The file's own mark is asked first, and velkaa only when there is none. A batch without a
    // velkaa function counts as still owed.
    return !kirjattu(db, *era, osa) && (!era->velkaa || era->velkaa());
}

} // namespace

// The kind of document that takes goods out of stock. The order setting is read first and wins if
// both are True; with neither set it is the invoice. The words returned are the same as the laji
// values they are compared with.
QString VarastoVaheneeAsiakirjasta()
{
    const QString tiedosto = YritysKansio + QStringLiteral("varavahe.oma");
    if (fe_LueIniAjossa(tiedosto, QStringLiteral("optTilauksesta")) == QLatin1String("True"))
        return QStringLiteral("tilaus");
    if (fe_LueIniAjossa(tiedosto, QStringLiteral("optLahetteesta")) == QLatin1String("True"))
        return QStringLiteral("lähete");
    return QStringLiteral("lasku");
}

// The changes for the document in the entry window, worked out but not written. Each row with a
// product gives its own change, so a product on two rows appears twice in the list and is added in
// two steps.
QList<Tuotemuutos> fe_KasvatuksenTuotemuutokset(const QString& laji, const jet::Database& rivikanta)
{
    QList<Tuotemuutos> muutokset;
    const double kerroin = ikkunanKerroin();
    const bool netto = nettona();
    const QString vahenee = VarastoVaheneeAsiakirjasta();
    const bool merkitty = arvo(Ots4Tiedot, 2) == SisarohjelmanMerkki;
    // The number and date are the window's, and they are only copied to changes that move stock,
    // for the stock log.
    const QString numero = QStringLiteral("L") + arvo(Ots1Tiedot, 0);
    const QString paivays = arvo(Ots1Tiedot, 1);
    jet::Recordset rivit = tyorivit(rivikanta);
    for (; !rivit.Eof(); rivit.MoveNext()) {
        const vb::Variant tuote = rivit(QStringLiteral("Tuotenumero")).Value();
        // A row without a product number belongs to no card. It is left out here, though its
        // amount is still part of the total behind the factor.
        if (tuote.isNull())
            continue;
        const double q = luku(rivit(QStringLiteral("Määrä")).Value());
        const double v = luku(rivit(netto ? QStringLiteral("netto mk") : QStringLiteral("brutto mk")).Value());
        Tuotemuutos m;
        m.tuotenumero = vb::CStr(tuote);
        if (laji == QLatin1String("lasku")) {
            m.myynti = true;
            m.myytyKpl = q;
            // The row's share of the amount payable, rounded row by row. A row of 33.33 with the
            // factor 0.9 is 29.997 and is counted as 30.00.
            m.myytyMk = KaksDes(v * kerroin);
        }
        // Goods ordered but not yet out of stock. When the delivery note lowers the stock, an
        // order of 5 adds 5 here, its delivery note takes the 5 off again, and the invoice leaves
        // it alone. When the order itself lowers the stock, nothing is ever on its way.
        if (vahenee != QLatin1String("tilaus")) {
            if (laji == QLatin1String("tilaus"))
                m.menossa = q;
            else if (laji == vahenee)
                m.menossa = -q;
        }
        // Stock moves at one kind of document only, so goods that pass from order to delivery note
        // to invoice are taken once. A document that carries SisarohjelmanMerkki leaves the stock
        // alone.
        if (laji == vahenee && !merkitty) {
            m.varasto = true;
            m.varastossa = -q;
            m.numero = numero;
            m.paivays = paivays;
            m.tyovaihe = laji;
            m.aliohjelma = QStringLiteral("KasvataTuotetilastoa");
        }
        muutokset.append(m);
    }
    return muutokset;
}

// The purchase of the document in the entry window as one change. In gross mode the amount payable
// is used as it stands; in net mode the net total is scaled by the window's factor and rounded.
// The texts kpl and nettoMk are read with yleisVal.
QList<Asiakasmuutos> fe_KasvatuksenAsiakasmuutokset(const QString& asiakas, const QString& kpl, const QString& nettoMk)
{
    Asiakasmuutos m;
    m.numero = asiakas;
    m.kpl = yleisVal(kpl);
    m.mk = nettona() ? KaksDes(ikkunanKerroin() * yleisVal(nettoMk))
                     : yleisVal(arvo(SummaTiedot, 5));
    return {m};
}

// The changes that take a saved document back, read from its stored header and rows, so it must be
// called while they are still in the database. A document without a header gives an empty list,
// and nothing is then written.
QList<Tuotemuutos> fe_PienennyksenTuotemuutokset(const QString& tietokanta, const QString& tunniste,
                                                 const QString& tyyppi)
{
    const Taulut t = taulut(tyyppi);
    const QString otsikot = QString::fromLatin1(t.otsikot);
    const QString rivitaulu = QString::fromLatin1(t.rivit);
    jet::Database db = jet::OpenDatabase(tietokanta);
    jet::Recordset otsikko = db.OpenRecordset(
        QStringLiteral("SELECT Loppusumma, Lisätieto6 FROM ") + otsikot + QStringLiteral(" WHERE Laskuntunniste = ?"),
        {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
    if (otsikko.Eof())
        return {};
    const double loppusumma = luku(otsikko(0).Value());
    const QString lisatieto6 = teksti(otsikko(1).Value());
    jet::Recordset summa = db.OpenRecordset(
        QStringLiteral("SELECT Sum([brutto mk]) FROM ") + rivitaulu + QStringLiteral(" WHERE Laskuntunniste = ?"),
        {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
    // The sum over a document without rows is Null, which becomes 0 and so leads to the factor 1
    // below.
    const double brutot = summa.Eof() ? 0.0 : luku(summa(0).Value());
    // Rows totalling 0 were added unscaled, so they are taken back so.
    const double kerroin = brutot == 0 ? 1.0 : loppusumma / brutot;
    const bool netto = nettona();
    const QString vahenee = VarastoVaheneeAsiakirjasta();

    // "lasku" and "lasku2" are both invoices to the counters. They differ in where the mark,
    // number and date come from: the entry window for "lasku", the stored document and its
    // tunniste for "lasku2".
    const bool lasku = tyyppi == QLatin1String("lasku") || tyyppi == QLatin1String("lasku2");
    const QString laji = lasku ? QStringLiteral("lasku") : tyyppi;
    const bool merkitty =
        (tyyppi == QLatin1String("lasku") ? arvo(Ots4Tiedot, 2) : lisatieto6) == SisarohjelmanMerkki;
    // Particulars for the stock log. Only "lasku" has a date to give; the other kinds leave
    // paivays empty and build the number from tunniste.
    QString numero, paivays, tyovaihe, aliohjelma;
    if (tyyppi == QLatin1String("lasku")) {
        numero = QStringLiteral("L") + arvo(Ots1Tiedot, 0);
        paivays = arvo(Ots1Tiedot, 1);
        tyovaihe = QStringLiteral("laskun korjaaminen");
        aliohjelma = QStringLiteral("PienennaTuotetilastoa");
    } else if (tyyppi == QLatin1String("lasku2")) {
        numero = QStringLiteral("L=lstunn=") + tunniste;
        tyovaihe = QStringLiteral("laskun poistaminen");
        aliohjelma = QStringLiteral("PienennaTuotetilastoa2");
    } else if (tyyppi == QLatin1String("tilaus")) {
        numero = QStringLiteral("T") + tunniste;
        tyovaihe = QStringLiteral("tilaus");
        aliohjelma = QStringLiteral("PienennaTuotetilastoaTilaus");
    } else {
        numero = QStringLiteral("Ä") + tunniste;
        tyovaihe = QStringLiteral("lähete");
        aliohjelma = QStringLiteral("PienennaTuotetilastoaLahete");
    }

    QList<Tuotemuutos> muutokset;
    jet::Recordset rivit = db.OpenRecordset(
        QStringLiteral("SELECT * FROM ") + rivitaulu + QStringLiteral(" WHERE Laskuntunniste = ?"),
        {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
    for (; !rivit.Eof(); rivit.MoveNext()) {
        const vb::Variant tuote = rivit(QStringLiteral("Tuotenumero")).Value();
        if (tuote.isNull())
            continue;
        const double q = luku(rivit(QStringLiteral("Määrä")).Value());
        const double v = luku(rivit(netto ? QStringLiteral("netto mk") : QStringLiteral("brutto mk")).Value());
        Tuotemuutos m;
        m.tuotenumero = vb::CStr(tuote);
        if (lasku) {
            m.myynti = true;
            m.myytyKpl = -q;
            // The sign is changed after the rounding, so the same row and factor give the same
            // figure as when it was added, whichever way KaksDes rounds a half.
            m.myytyMk = -KaksDes(v * kerroin);
        }
        if (laji == QLatin1String("tilaus")) {
            m.menossa = -q;
            if (vahenee == QLatin1String("tilaus") && !merkitty) {
                m.varasto = true;
                m.varastossa = q;
            }
        } else if (laji == vahenee && !merkitty) {
            m.menossa = q;
            m.varasto = true;
            m.varastossa = q;
        }
        // The log reads these only from changes that move stock, so the others are left without
        // them.
        if (m.varasto) {
            m.numero = numero;
            m.paivays = paivays;
            m.tyovaihe = tyovaihe;
            m.aliohjelma = aliohjelma;
        }
        muutokset.append(m);
    }
    return muutokset;
}

// Takes a saved invoice off its customer, as one negative change. It reads the invoice tables
// only, so it is not for orders or delivery notes, and the customer's number comes from the stored
// header.
QList<Asiakasmuutos> fe_PienennyksenAsiakasmuutokset(const QString& tietokanta, const QString& tunniste,
                                                     bool tyhjaLopettaa)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    const QList<vb::Variant> id = {vb::Variant(tunniste)};
    jet::Recordset summat = db.OpenRecordset(
        QStringLiteral("SELECT Sum([Määrä]), Sum([netto mk]), Sum([brutto mk]) FROM Tuoterivit "
                       "WHERE Laskuntunniste = ?"),
        id, jet::dbOpenSnapshot);
    if (summat.Eof() && tyhjaLopettaa)
        return {};
    const double kpl = summat.Eof() ? 0.0 : luku(summat(0).Value());
    const double netot = summat.Eof() ? 0.0 : luku(summat(1).Value());
    const double brutot = summat.Eof() ? 0.0 : luku(summat(2).Value());
    jet::Recordset otsikko = db.OpenRecordset(
        QStringLiteral("SELECT Loppusumma, Asiakasnumero FROM Laskuotsikot WHERE Laskuntunniste = ?"), id,
        jet::dbOpenSnapshot);
    // Without the header neither the customer nor the amount payable is known, so there is nothing
    // to take back.
    if (otsikko.Eof())
        return {};
    const double loppusumma = luku(otsikko(0).Value());
    Asiakasmuutos m;
    m.numero = teksti(otsikko(1).Value());
    m.kpl = -kpl;
    if (nettona()) {
        // The factor comes from the gross rows even though it scales the net ones. With gross rows
        // of 124, a net total of 100 and 111.60 payable it is 0.9, and 90.00 is taken off. In
        // gross mode the whole 111.60 is.
        const double kerroin = brutot == 0 ? 1.0 : loppusumma / brutot;
        m.mk = -KaksDes(kerroin * netot);
    } else {
        m.mk = -loppusumma;
    }
    return {m};
}

namespace {

// One line for the stock log: the change, the product's name, and the stock on the card before and
// after. muutos points into the caller's list, which must stay alive and unmoved until
// kirjaaLokiin has run.
struct Lokirivi {
    const Tuotemuutos* muutos;
    QString nimike;
    double ennen;
    double jalkeen;
};

// One batch's rows of the stock log.
struct Lokiera {
    const Kirjausera* era;
    QList<Lokirivi> rivit;
};

// The batches' log rows reach the disk together, each batch with its mark:
// each row is its own step inside this, so a failed row is still reported
// alone. A batch the log already has (its commit came before a kill that
// lost the card file's) gets nothing again.
void kirjaaLokiin(const QList<Lokiera>& erat)
{
    // With no stock moved the log is not touched at all, not even to look up its place.
    if (std::all_of(erat.begin(), erat.end(), [](const Lokiera& e) { return e.rivit.isEmpty(); }))
        return;
    const QString osa = QStringLiteral("loki");
    // Every row into the log the batches began with: its place read once.
    const VarastolokinKansioKerralla kerralla;
    // The log open, opened again where the settings put it now when they
    // moved it; one not open at all is opened by its first row.
    jet::Database kanta = VarastolokiKanta.isNothing() ? VarastolokiKanta : vml_Varastoloki();
    // Begun only on a log that is already open. Otherwise the rows are written without a common
    // transaction, and marks are neither looked for nor set.
    std::optional<jet::Transaction> yhdessa;
    if (!kanta.isNothing())
        yhdessa.emplace(kanta);
    bool merkitty = false;
    bool kirjataan = true;
    for (const Lokiera& e : erat) {
        // A batch without log rows gets no mark in the log, as there is nothing a second writing
        // could repeat.
        if (e.rivit.isEmpty() || (yhdessa && e.era && kirjattu(kanta, *e.era, osa)))
            continue;
        for (const Lokirivi& r : e.rivit) {
            // An empty hook has told the user once; the rest would only
            // repeat it.
            if (!kirjataan)
                break;
            // One false answer ends the writing for the batches after this one too, since
            // kirjataan is not set back to true.
            kirjataan = vml_KirjaaTapahtuma(r.muutos->tuotenumero, r.nimike, r.ennen, r.muutos->varastossa,
                                            r.jalkeen, r.muutos->numero, r.muutos->paivays, r.muutos->tyovaihe,
                                            r.muutos->aliohjelma);
        }
        // The mark tells that the batch has been through the log, not that each of its rows was
        // taken.
        if (yhdessa && e.era) {
            merkitseKirjatuksi(kanta, *e.era, osa);
            merkitty = true;
        }
    }
    if (!yhdessa)
        return;
    // Without a new mark the waiting ones are left for later: if no row here belonged to a batch,
    // the mark table may not even exist and the DELETE would fail.
    if (!merkitty)
        return yhdessa->Commit();
    poistaOdottavat(kanta, osa);
    yhdessa->Commit();
    odottavatPoistettu(osa);
}

// The batches marked into the part with the waiting marks gone, and the
// card file's transaction committed.
void merkitseJaKirjaa(jet::Database& db, jet::Transaction& tapahtuma, const QList<const Kirjausera*>& erat,
                      const QString& osa)
{
    // Changes given without a batch still need their commit. The waiting marks are not touched
    // here, as nothing has made sure that the mark table exists.
    if (erat.isEmpty())
        return tapahtuma.Commit();
    for (const Kirjausera* era : erat)
        merkitseKirjatuksi(db, *era, osa);
    // Part of the same transaction as the card changes and the new marks, so clearing the old ones
    // costs no extra write lock on the file.
    poistaOdottavat(db, osa);
    tapahtuma.Commit();
    odottavatPoistettu(osa);
}

// One batch's changes for one card file. Both pointers refer to the caller's data and must outlive
// the write; era is null for changes that belong to no batch.
template <class Muutos>
struct Osa {
    const Kirjausera* era;
    const QList<Muutos>* muutokset;
};

template <class Muutos>
bool tyhjia(const QList<Osa<Muutos>>& osat)
{
    // True for an empty list of batches as well. The writers ask this first, so a card file is not
    // opened or locked for nothing.
    return std::all_of(osat.begin(), osat.end(), [](const Osa<Muutos>& o) { return o.muutokset->isEmpty(); });
}

// Every batch into the product file in one transaction.
void kirjaaTuotteet(const QList<Osa<Tuotemuutos>>& osat)
{
    if (tyhjia(osat))
        return;
    const QString osa = QStringLiteral("tuote");
    QList<Lokiera> loki;
    QList<const Kirjausera*> kirjatut;
    QList<JaanytLaskuri> jaaneet;
    jet::Database db = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
    jet::Transaction tapahtuma(db);
    for (const Osa<Tuotemuutos>& o : osat) {
        // Asked inside the transaction. A batch already marked is passed over as a whole, its log
        // rows included.
        if (o.muutokset->isEmpty() || !kirjattavana(db, o.era, osa))
            continue;
        Lokiera lokiin{o.era, {}};
        for (const Tuotemuutos& m : *o.muutokset) {
            // The card is read anew for each change, so two rows of the same product build on each
            // other: a stock of 10 with two changes of -3 goes to 7 and then to 4, and the log
            // shows both steps.
            jet::Recordset tuote = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"),
                                                    {vb::Variant(m.tuotenumero)}, jet::dbOpenDynaset);
            // A product no longer in the file is passed over. Its batch is still marked below, so
            // the change is not tried again if the card comes back.
            if (tuote.Eof())
                continue;
            const QString kuka = QStringLiteral("Tuote ") + m.tuotenumero;
            // Adds to the counter as it stands on the card now. False means that the sum was past
            // the column's range and the old value was kept.
            const auto lisaa = [&](const QString& sarake, double lisays) {
                return AsetaLaskuri(tuote, sarake,
                                    vb::Variant(fe_LiukulukuYhteenlasku(luku(tuote(sarake).Value()), lisays)), kuka,
                                    jaaneet);
            };
            tuote.Edit();
            if (m.myynti) {
                lisaa(QStringLiteral("Myyty kpl"), m.myytyKpl);
                const QString myytyMk = QStringLiteral("Myyty mk");
                // Money is rounded to KaksDes after the addition, so the stored total gathers no
                // fractions of a cent over many documents.
                AsetaLaskuri(tuote, myytyMk, vb::Variant(KaksDes(luku(tuote(myytyMk).Value()) + m.myytyMk)), kuka,
                             jaaneet);
            }
            // A change of 0 leaves the cell unwritten, so a blank one stays blank.
            if (m.menossa != 0)
                lisaa(QStringLiteral("Menossa kpl"), m.menossa);
            // Must be read before lisaa sets the new value, or the log would show the same stock
            // before and after.
            const double ennen = luku(tuote(QStringLiteral("Varastossa kpl")).Value());
            // A stock left as it was has no change to log.
            const bool varastoon = m.varasto && lisaa(QStringLiteral("Varastossa kpl"), m.varastossa);
            tuote.Update();
            // The stock after the change is read back from the saved card, so the log shows what
            // was stored. &m stays valid because the list belongs to the caller.
            if (varastoon)
                lokiin.rivit.append({&m, teksti(tuote(QStringLiteral("Nimike")).Value()), ennen,
                                     luku(tuote(QStringLiteral("Varastossa kpl")).Value())});
        }
        loki.append(lokiin);
        // Marked even when some cards were missing or some counters refused: the rest has been
        // added, and a second writing would add it twice.
        if (o.era)
            kirjatut.append(o.era);
    }
    // The log commits first: a kill before the card file's commit leaves
    // the log's mark, and the batch, written again, skips the log.
    kirjaaLokiin(loki);
    // The log is already committed here. From this commit on, both the cards and the log refuse
    // the batch.
    merkitseJaKirjaa(db, tapahtuma, kirjatut, osa);
    // Only after the commit: had the write failed, the user would be told of counters left behind
    // by a save that never happened.
    MuistaJaaneetLaskurit(jaaneet);
}

// Every batch into the customer file in one transaction.
void kirjaaAsiakkaat(const QList<Osa<Asiakasmuutos>>& osat)
{
    if (tyhjia(osat))
        return;
    const QString osa = QStringLiteral("asiakas");
    QList<const Kirjausera*> kirjatut;
    QList<JaanytLaskuri> jaaneet;
    jet::Database db = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Transaction tapahtuma(db);
    for (const Osa<Asiakasmuutos>& o : osat) {
        // The same rules as for the products: an empty batch is passed over unmarked, and one
        // already marked is not added again.
        if (o.muutokset->isEmpty() || !kirjattavana(db, o.era, osa))
            continue;
        for (const Asiakasmuutos& m : *o.muutokset) {
            jet::Recordset asiakas = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"),
                                                      {vb::Variant(m.numero)}, jet::dbOpenDynaset);
            if (asiakas.Eof())
                continue;
            const QString kuka = QStringLiteral("Asiakas ") + m.numero;
            const QString kpl = QStringLiteral("Ostanut kpl");
            const QString mk = QStringLiteral("Ostanut mk");
            asiakas.Edit();
            // The two counters are tried separately. If the pieces are past the range but the
            // money is not, the money is still saved and only the pieces are told of.
            AsetaLaskuri(asiakas, kpl, vb::Variant(fe_LiukulukuYhteenlasku(luku(asiakas(kpl).Value()), m.kpl)), kuka,
                         jaaneet);
            AsetaLaskuri(asiakas, mk, vb::Variant(KaksDes(luku(asiakas(mk).Value()) + m.mk)), kuka, jaaneet);
            asiakas.Update();
        }
        if (o.era)
            kirjatut.append(o.era);
    }
    merkitseJaKirjaa(db, tapahtuma, kirjatut, osa);
    MuistaJaaneetLaskurit(jaaneet);
}

} // namespace

namespace {

// Lines past these are counted, not listed: one box, however many cards.
constexpr int JaaneitaRiveina = 10;

} // namespace

// Sets one counter of a card that is already in Edit; the caller does the Update. A sum past the
// column's range leaves the old value, notes the card and column in jaaneet and returns false. It
// raises no error, so the document and the other counters go through.
bool AsetaLaskuri(jet::Recordset& kortti, const QString& sarake, const vb::Variant& summa, const QString& kuka,
                  QList<JaanytLaskuri>& jaaneet)
{
    if (!fe_KortinLukuRajoissa(sarake, summa)) {
        jaaneet.append({kuka, sarake});
        return false;
    }
    kortti(sarake) = summa;
    return true;
}

// Moves the refused counters into the shared JaaneetLaskurit as finished lines, such as "Tuote 12,
// Myyty kpl: " and the words of the column's limit. Nothing is shown here, so a run of many saves
// can end in one box.
void MuistaJaaneetLaskurit(const QList<JaanytLaskuri>& jaaneet)
{
    // A counter that several saves of a run left is named once.
    for (const JaanytLaskuri& j : jaaneet) {
        const QString rivi = j.kortti + QStringLiteral(", ") + j.sarake + QStringLiteral(": ")
                             + fe_SarakkeenRajaTeksti(j.sarake);
        if (!JaaneetLaskurit.contains(rivi))
            JaaneetLaskurit << rivi;
    }
}

void KerroJaaneetLaskurit()
{
    if (JaaneetLaskurit.isEmpty())
        return;
    // Emptied before the box opens, so the same lines are not told twice and any that come while
    // it is open wait for the next call.
    const QStringList jaaneet = std::exchange(JaaneetLaskurit, {});
    QStringList rivit = jaaneet.mid(0, JaaneitaRiveina);
    // With 12 counters left behind the box lists 10 and ends with "… ja 2 muuta."
    if (jaaneet.size() > JaaneitaRiveina)
        rivit << QStringLiteral("… ja %1 muuta.").arg(jaaneet.size() - JaaneitaRiveina);
    forms::MsgBox(QStringLiteral("Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n") +
                      rivit.join(u'\n'),
                  forms::vbExclamation);
}

// Writes one list by itself. With era null there is no mark, and calling it twice adds the changes
// twice.
void KirjaaTuotemuutokset(const QList<Tuotemuutos>& muutokset, const Kirjausera* era)
{
    kirjaaTuotteet({{era, &muutokset}});
}

void KirjaaAsiakasmuutokset(const QList<Asiakasmuutos>& muutokset, const Kirjausera* era)
{
    kirjaaAsiakkaat({{era, &muutokset}});
}

// Writes the product changes of several batches in one transaction: they are saved together or not
// at all, and the file is locked once.
void KirjaaTuotemuutoksetYhdessa(const QList<Kirjattavat>& erat)
{
    QList<Osa<Tuotemuutos>> osat;
    // k must stay a reference: osat keeps addresses inside erat, and a copy would be gone at the
    // end of each round.
    for (const Kirjattavat& k : erat)
        osat.append({&k.era, &k.tuotteet});
    kirjaaTuotteet(osat);
}

void KirjaaAsiakasmuutoksetYhdessa(const QList<Kirjattavat>& erat)
{
    QList<Osa<Asiakasmuutos>> osat;
    for (const Kirjattavat& k : erat)
        osat.append({&k.era, &k.asiakkaat});
    kirjaaAsiakkaat(osat);
}

// Deletes a batch's marks at once, whichever part they were written for. Each file has its own
// nielaise, so trouble with one does not keep the marks in the others. The log is cleaned only if
// it is open already.
void PoistaKirjausmerkinnat(const QString& tunniste)
{
    const vb::Variant era(tunniste);
    for (const char* avain : {"TUOTTEET", "ASIAKKAAT"}) {
        nielaise("a mark left behind names a batch no longer owed: nobody asks for it again", [&] {
            jet::Database db = jet::OpenDatabase(Perustieto(QString::fromLatin1(avain)));
            // A file that no batch has been written into has no mark table, and a DELETE on it
            // would fail.
            if (fe_OnkoTauluAvatussa(db, Kirjatut))
                db.Execute(QStringLiteral("DELETE * FROM zzKirjatut WHERE Erä = ?"), {era});
        });
    }
    nielaise("a mark left behind names a batch no longer owed: nobody asks for it again", [&] {
        jet::Database loki = VarastolokiKanta;
        if (!loki.isNothing() && fe_OnkoTauluAvatussa(loki, Kirjatut))
            loki.Execute(QStringLiteral("DELETE * FROM zzKirjatut WHERE Erä = ?"), {era});
    });
}

// Only remembers the batch, in memory, for all three parts. The marks go with the next write that
// marks something into the part, or with PoistaOdottavatKirjausmerkinnat, which saves a separate
// write for each batch.
void PoistaKirjausmerkinnatMyohemmin(const QString& tunniste)
{
    for (const char* osa : {"asiakas", "tuote", "loki"})
        g_odottavat[QString::fromLatin1(osa)].append(tunniste);
}

void PoistaOdottavatKirjausmerkinnat()
{
    // One transaction a file, however many batches wait.
    const auto poista = [](jet::Database db, const QString& osa) {
        nielaise("a mark left behind names a batch no longer owed: nobody asks for it again", [&] {
            // Leaves without a transaction when nothing waits, when the file could not be opened,
            // or when it has no mark table.
            if (!g_odottavat.contains(osa) || db.isNothing() || !fe_OnkoTauluAvatussa(db, Kirjatut))
                return;
            jet::Transaction tapahtuma(db);
            poistaOdottavat(db, osa);
            tapahtuma.Commit();
        });
        // Forgotten whether or not the deletion succeeded: a mark that stays is harmless, and this
        // is the last attempt.
        odottavatPoistettu(osa);
    };
    // Gives an empty handle when the file does not open, which poista takes as nothing to do.
    const auto kortisto = [](const char* avain) {
        return nielaise("a card file that cannot be opened keeps its marks", jet::Database(),
                        [&] { return jet::OpenDatabase(Perustieto(QString::fromLatin1(avain))); });
    };
    // Asked here as well as in poista, because the argument would otherwise open the card file
    // before poista could see that nothing waits.
    if (g_odottavat.contains(QStringLiteral("asiakas")))
        poista(kortisto("ASIAKKAAT"), QStringLiteral("asiakas"));
    if (g_odottavat.contains(QStringLiteral("tuote")))
        poista(kortisto("TUOTTEET"), QStringLiteral("tuote"));
    poista(VarastolokiKanta, QStringLiteral("loki"));
    g_odottavat.clear();
}

void UudistaPoimintalistat(bool tuotteet, bool asiakkaat)
{
    // The lists are not read again while EraAjoKaynnissa is -1, so a run does not pay for it at
    // each save.
    if (EraAjoKaynnissa == -1)
        return;
    const auto uudista = [](const Koukku<void()>& lista) {
        // The pick lists come later; until then there is nothing to refresh.
        if (!lista.taytetty())
            return;
        // The document is saved already: a list that another workstation's
        // lock keeps from its card file is read at its next use, and one
        // whose card file is not there (told at the launch) stays as it is.
        // Any other error goes on (the handler runs inside the catch).
        kasitellen([&] { lista(); }, [] {
            if (!fe_LukittuMuualla(vb::Err().Number) && !fe_KortistoPuuttuu(vb::Err().Number))
                throw;
        });
    };
    if (tuotteet)
        uudista(UudistaTuotelista);
    if (asiakkaat)
        uudista(UudistaAsiakaslista);
}

// The Jet errors taken as a lock held by another workstation. UudistaPoimintalistat passes over
// them quietly, so a number added here also stops being reported there.
bool fe_LukittuMuualla(int virhenumero)
{
    return virhenumero == 3211 || virhenumero == 3212 || virhenumero == 3260 || virhenumero == 3356;
}

void KasvataTuotetilastoa(const QString& laji, const jet::Database& rivikanta, const std::optional<QString>& silmukassa)
{
    Q_UNUSED(silmukassa);
    suojattu(5002, Tilasto, "KasvataTuotetilastoa", OsoitinPalautetaan, [&] {
        // Works the changes out, writes them, and only then tells of the counters left behind and
        // reads the list again, so the list shows the committed figures.
        KirjaaTuotemuutokset(fe_KasvatuksenTuotemuutokset(laji, rivikanta));
        KerroJaaneetLaskurit();
        UudistaPoimintalistat(true, false);
    });
}

void KasvataAsiakastilastoa(const QString& asiakas, const QString& kpl, const QString& nettoMk,
                            const std::optional<QString>& silmukassa)
{
    Q_UNUSED(silmukassa);
    suojattu(5001, Ikkuna, "KasvataAsiakastilastoa", OsoitinPalautetaan, [&] {
        // The same order as for the products, but only the customer list is read again.
        KirjaaAsiakasmuutokset(fe_KasvatuksenAsiakasmuutokset(asiakas, kpl, nettoMk));
        KerroJaaneetLaskurit();
        UudistaPoimintalistat(false, true);
    });
}

void PienennaTuotetilastoa(const QString& laji)
{
    Q_UNUSED(laji);
    suojattu(5005, Tilasto, "PienennaTuotetilastoa", OsoitinPalautetaan, [&] {
        // Takes back the invoice as it is stored under PohjanLaskuntunniste, so it has to run
        // before the corrected rows replace the stored ones. The log's number and date come from
        // the entry window.
        KirjaaTuotemuutokset(
            fe_PienennyksenTuotemuutokset(LaskutusTietokannanPolku, PohjanLaskuntunniste, QStringLiteral("lasku")));
        KerroJaaneetLaskurit();
    });
}

void PienennaAsiakastilastoa()
{
    suojattu(5004, Ikkuna, "PienennaAsiakastilastoa", OsoitinPalautetaan, [&] {
        KirjaaAsiakasmuutokset(fe_PienennyksenAsiakasmuutokset(LaskutusTietokannanPolku, PohjanLaskuntunniste, false));
        KerroJaaneetLaskurit();
    });
}

void PienennaTuotetilastoa2(const QString& tietokanta, const QString& tunniste, const QString& laji)
{
    Q_UNUSED(laji);
    suojattu(5005, Tilasto, "PienennaTuotetilastoa2", OsoitinPalautetaan, [&] {
        // "lasku2" takes the mark from the stored header and the number from tunniste, so the
        // invoice need not be open in the entry window.
        KirjaaTuotemuutokset(fe_PienennyksenTuotemuutokset(tietokanta, tunniste, QStringLiteral("lasku2")));
        KerroJaaneetLaskurit();
    });
}

void PienennaAsiakastilastoa2(const QString& tietokanta, const QString& tunniste)
{
    suojattu(7168, Tilasto, "PienennaAsiakastilastoa2", OsoitinPalautetaan, [&] {
        KirjaaAsiakasmuutokset(fe_PienennyksenAsiakasmuutokset(tietokanta, tunniste, true));
        KerroJaaneetLaskurit();
        // The customer list is read again only in the "ls" phase. It is called directly, so an
        // error in it goes to suojattu and not through the exceptions of UudistaPoimintalistat.
        if (Tyovaihe == QLatin1String("ls") && UudistaAsiakaslista.taytetty())
            UudistaAsiakaslista();
    });
}

void PienennaTuotetilastoaTilaus(const QString& tietokanta, const QString& tunniste)
{
    suojattu(5005, Tilasto, "PienennaTuotetilastoaTilaus", OsoitinPalautetaan, [&] {
        KirjaaTuotemuutokset(fe_PienennyksenTuotemuutokset(tietokanta, tunniste, QStringLiteral("tilaus")));
        KerroJaaneetLaskurit();
        // The hook may still be empty, so it is asked before the call.
        if (UudistaTuotelista.taytetty())
            UudistaTuotelista();
    });
}

void PienennaTuotetilastoaLahete(const QString& tietokanta, const QString& tunniste)
{
    suojattu(5005, Tilasto, "PienennaTuotetilastoaLahete", OsoitinPalautetaan, [&] {
        KirjaaTuotemuutokset(fe_PienennyksenTuotemuutokset(tietokanta, tunniste, QStringLiteral("lähete")));
        KerroJaaneetLaskurit();
    });
}

// Sets both sales counters to 0 on every card of the register's current table, after the user has
// answered yes. Stock and Menossa are not touched.
void NollaaMyyntitilasto()
{
    suojattu(4044, Tilasto, "NollaaMyyntitilasto", OsoitinEnnallaan, [] {
        if (forms::MsgBox(QStringLiteral("Nollataanko myyntitilasto?"),
                          forms::vbYesNo | forms::vbInformation, QStringLiteral("Myyntitilaston nollaus")) !=
            forms::vbYes)
            return;
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        const QString taulu = QStringLiteral("[") + KortistoLahdetaulu + QStringLiteral("]");
        // The register shows either products or customers, and this decides which pair of columns
        // is cleared.
        const bool tuote = KortistoTila == QLatin1String("tuote");
        {
            // One transaction for both columns, so the pieces are never 0 beside an old sum of
            // money. The block ends it before the set is read again below.
            jet::Transaction tapahtuma(db);
            db.Execute(QStringLiteral("UPDATE ") + taulu +
                       (tuote ? QStringLiteral(" SET [Myyty kpl] = 0") : QStringLiteral(" SET [Ostanut kpl] = 0")));
            db.Execute(QStringLiteral("UPDATE ") + taulu +
                       (tuote ? QStringLiteral(" SET [Myyty mk] = 0") : QStringLiteral(" SET [Ostanut mk] = 0")));
            tapahtuma.Commit();
        }
        KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        // The views take the set read again: on the old one the card shown
        // would be another than the one the register's commands act on.
        if (KortistoRsNakymiin.taytetty())
            KortistoRsNakymiin();
    });
}

} // namespace kolvek
