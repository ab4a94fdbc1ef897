#pragma once
// The filtered set's fixture: a customer or product card file made as the
// program makes one (with its empty zzRajattu), filled with cards, taken as
// the open register (KortistoTila, KortistoTietokanta, KortistoLahdetaulu,
// KortistoRs on the table), and the set's rows read back by another
// connection.

#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/filtered/frmRajattu.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QApplication>
#include <QStringList>

namespace testtuki {

class OsakortistoTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    }

    // A customer card file whose card i (1 .. n) is "Asiakas i" at number
    // 1000 + i, in Tampere (postcode 33100 + i) for odd i and Helsinki
    // (00100) for even i, with discount i.
    void asiakaskortisto(int n)
    {
        avaaUusi(QStringLiteral("asiakas"), QStringLiteral("asiakas.zoc"));
        jet::Database db = jet::OpenDatabase(kolvek::KortistoTietokanta);
        db.BeginTrans();
        for (int i = 1; i <= n; ++i) {
            const bool tampere = i % 2 == 1;
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Osoite, Paikka, Numero, Alennus, [Ostanut mk]) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {vb::Variant(QStringLiteral("Asiakas %1").arg(i)), vb::Variant(QStringLiteral("Katu %1").arg(i)),
                        vb::Variant(tampere ? QStringLiteral("%1 TAMPERE").arg(33100 + i)
                                            : QStringLiteral("00100 HELSINKI")),
                        vb::Variant(QString::number(1000 + i)), vb::Variant(double(i)), vb::Variant(10.5 * i)});
        }
        db.CommitTrans();
        avaaRekisteri();
    }

    // A product card file of n products "Tuote i", number 100 + i, price i.
    void tuotekortisto(int n)
    {
        avaaUusi(QStringLiteral("tuote"), QStringLiteral("tuote.zup"));
        jet::Database db = jet::OpenDatabase(kolvek::KortistoTietokanta);
        for (int i = 1; i <= n; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuotteet (Nimike, Tuotenumero, Myyntihinta) VALUES (?, ?, ?)"),
                       {vb::Variant(QStringLiteral("Tuote %1").arg(i)), vb::Variant(QString::number(100 + i)),
                        vb::Variant(double(i))});
        avaaRekisteri();
    }

    // One column of a table of the card file in the table's order, read
    // through a connection of its own ("Null" for Null).
    QStringList sarake(const QString& taulu, const QString& kentta) const
    {
        jet::Database db = jet::OpenDatabase(kolvek::KortistoTietokanta, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM [") + taulu
                                                 + u']',
                                             jet::dbOpenSnapshot);
        QStringList arvot;
        for (; !rs.Eof(); rs.MoveNext())
            arvot << rs(0).Value().toStringOr(QStringLiteral("Null"));
        rs.Close();
        db.Close();
        return arvot;
    }
    QStringList rajatut(const QString& kentta = QStringLiteral("Numero")) const
    {
        return sarake(QStringLiteral("zzRajattu"), kentta);
    }

    // Every row of the table with all its values, for "nothing changed".
    QStringList kokoTaulu(const QString& taulu) const
    {
        jet::Database db = jet::OpenDatabase(kolvek::KortistoTietokanta, false, true);
        jet::Recordset rs = db.OpenRecordset(taulu, jet::dbOpenSnapshot);
        QStringList rivit;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList arvot;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                arvot << rs(i).Value().toStringOr(QStringLiteral("Null"));
            rivit << arvot.join(u'|');
        }
        rs.Close();
        db.Close();
        return rivit;
    }

    // The column as the window's grid shows it, top to bottom.
    static QStringList gridissa(const kolvek::frmRajattu& f, const QString& kentta)
    {
        forms::DataGrid& g = *f.grdRajattu;
        int sarake = 0;
        while (g.Columns(sarake).dataField() != kentta)
            ++sarake;
        QStringList arvot;
        for (int rivi = 0; rivi < g.approxCount(); ++rivi)
            arvot << g.Columns(sarake).cellText(g.rowBookmark(rivi));
        return arvot;
    }

    static kolvek::frmRajattu& rajattu()
    {
        kolvek::frmRajattu& f = forms::get<kolvek::frmRajattu>();
        QApplication::processEvents();
        return f;
    }

    // A new card file of the mode, taken as the open one's file.
    void avaaUusi(const QString& tila, const QString& nimi)
    {
        kolvek::KortistoTila = tila;
        kolvek::AsetaSanatNyt();
        kolvek::KortistoTietokanta = yritysKansio() + nimi;
        kolvek::LuoUusiTietokantaNyt(kolvek::KortistoTietokanta);
    }

    // KortistoRs opened again on the filled table, on its first card.
    void avaaRekisteri()
    {
        kolvek::KortistoRs = jet::OpenDatabase(kolvek::KortistoTietokanta)
                                 .OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
        if (!kolvek::KortistoRs.Eof())
            kolvek::KortistoRs.MoveFirst();
    }
};

} // namespace testtuki
