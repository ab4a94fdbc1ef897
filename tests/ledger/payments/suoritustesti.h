/*
 * Builds a ledger for each test and gives short ways to fill it and to read it back. SetUp points
 * the program's global paths at the test's company folder before it creates the database, so the
 * tested code and the helpers work on one file. Rows are written straight into the table
 * Reskontra, past the entry windows, and each reader opens the database by its path, and so sees
 * what has been stored. The payment window's driver has to be set before the call that opens the
 * window.
 */
#pragma once
// A billing database with a small ledger, the ledger settings and a company
// folder, for the payment window and the payment series.

#include "invoicing/database/laskutuskanta.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/rsperustiedot.h"
#include "support/ohjelmatesti.h"

#include <functional>

namespace testtuki {

// Filled by position, so the order of the fields matters. The last three may be left out, but
// giving viite means giving the two before it as well.
struct Reskontrarivi {
    const char* tunniste;   // Reskontratunniste (and Laskuntunniste)
    const char* tila;
    const char* asno;
    const char* lsno;
    double laskutettu;
    double avoinna;
    // Empty is stored as empty text, unlike kassaMk, whose 0 is stored as Null.
    const char* kassaPvm = "";
    double kassaMk = 0;
    const char* viite = "";
};

// The table readers are static, since the global ledger path is enough for them; laskuri needs the
// company folder of the running test.
class SuoritusTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::TilapaisKansio = tilapaisKansio();
        // Billing and ledger share one file here. The company folders must be set by now, as the
        // path is built from them.
        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
        kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
        kolvek::NykyinenIstunto = QStringLiteral("77");
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        // On failure this leaves SetUp and the test body is not run, but a derived SetUp goes on
        // after its call to this one.
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::ReskontraTietokanta));
        kolvek::LuoOletusRsPerustiedot();
        // A fixed processing date keeps the payment date in the expected rows at 10.3.2025,
        // whatever the clock says.
        kolvek::se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(),
                               QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("10.3.2025"));
    }

    void lisaa(std::initializer_list<Reskontrarivi> rivit)
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        for (const Reskontrarivi& r : rivit) {
            const QString t = QString::fromUtf8(r.tunniste);
            const QString asno = QString::fromUtf8(r.asno);
            // The twelve values follow the question marks; the two dates and the session are fixed
            // in the text. Session 5 differs from the current one, 77. Customer 10 becomes
            // "Asiakas 10" at "Tie 10".
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "Laskunnumero, Viitenumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                         "[Avoinna mk], [Kassa-ale pvm], [Kassa-mk], [Asiakkaan nimi], "
                                         "[Asiakkaan osoite], Istunto) "
                                         "VALUES (?, ?, ?, ?, ?, ?, '1.3.2025', '31.3.2025', ?, ?, ?, ?, ?, ?, '5')"),
                          {t, t, QString::fromUtf8(r.tila), asno, QString::fromUtf8(r.lsno), QString::fromUtf8(r.viite),
                           r.laskutettu, r.avoinna, QString::fromUtf8(r.kassaPvm),
                           r.kassaMk == 0 ? vb::Variant::Null() : vb::Variant(r.kassaMk),
                           QStringLiteral("Asiakas ") + asno, QStringLiteral("Tie ") + asno});
        }
    }

    // A column of the row with the identifier, as text ("" for Null).
    static QString sarake(const QString& tunniste, const QString& nimi)
    {
        // A column name cannot be a bound value, so it goes into the text in brackets, while the
        // identifier is bound.
        jet::Recordset rs = jet::OpenDatabase(kolvek::ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?").arg(nimi),
                                               {tunniste}, jet::dbOpenSnapshot);
        // A missing row gets a text of its own, so it is not mistaken for an empty or Null column.
        if (rs.Eof())
            return QStringLiteral("<ei riviä>");
        return vb::CStr(rs(0).Value().isNull() ? vb::Variant(QString()) : rs(0).Value());
    }
    static double luku(const QString& tunniste, const QString& nimi)
    {
        // The row must exist, as Eof is not asked here. A Null gives -999, which keeps it apart
        // from a real 0.
        return jet::OpenDatabase(kolvek::ReskontraTietokanta)
            .OpenRecordset(QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?").arg(nimi),
                           {tunniste}, jet::dbOpenSnapshot)(0)
            .Value()
            .toDoubleOr(-999);
    }

    // Every row, every column, in order: to compare before and after.
    static QStringList kaikkiRivit()
    {
        QStringList t;
        jet::Recordset rs = jet::OpenDatabase(kolvek::ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            // Null is written as <null>, so a change between Null and empty text shows in the
            // comparison.
            for (int i = 0; i < rs.Fields().Count(); ++i)
                r << rs(i).Value().toStringOr(QStringLiteral("<null>"));
            t << r.join(u'|');
        }
        return t;
    }

    // The identifiers of the rows in a state, in table order.
    static QStringList tilassa(const char* tila)
    {
        QStringList t;
        jet::Recordset rs = jet::OpenDatabase(kolvek::ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Tila = ?"),
                                               {QString::fromUtf8(tila)}, jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs(0).Value().toStringOr();
        return t;
    }

    QString laskuri() const
    {
        // The payment counter as text; empty before anything has been counted.
        return kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"));
    }

    // What the payment window does each time it is shown.
    void maksuikkunassa(std::function<void(kolvek::frmKirjaaSuoritus&)> toimi)
    {
        // toimi is copied into the driver, but variables it captures by reference must outlive
        // each showing of the window.
        forms::seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"), [toimi](forms::Form& f) {
            toimi(static_cast<kolvek::frmKirjaaSuoritus&>(f));
        });
    }
};

} // namespace testtuki
