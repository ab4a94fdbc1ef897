// The edit state of a record set as its listeners hear it: AddNew, Edit,
// Update and CancelUpdate on a position are told to that position's
// listeners (not to its clones'), Update asks them before it writes, and
// the row notices keep their meaning and order.

#include "daotesti.h"

#include <vector>

using namespace daotesti;
using jet::Recordset;
using jet::RecordsetChange;

namespace {

class Muokkaustila : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        asiakkaat({QStringLiteral("Aalto"), QStringLiteral("Berg"), QStringLiteral("Öhman")});
        rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    }

    struct Kuultu {
        RecordsetChange muutos;
        QString kirjanmerkki;
        bool operator==(const Kuultu&) const = default;
    };

    // What a listener on the set hears from now on.
    jet::Subscription kuuntele(const Recordset& joukko, std::vector<Kuultu>& kuultu)
    {
        return joukko.subscribe([&kuultu](const jet::RecordsetNotice& n) { kuultu.push_back({n.change, n.bookmark}); });
    }

    QStringList nimet()
    {
        return sarake(db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat"), jet::dbOpenSnapshot),
                      QStringLiteral("Nimi"));
    }

    Recordset rs;
};

} // namespace

TEST_F(Muokkaustila, OmaPaikkaKuuleeLisayksenMuokkauksenJaPeruutuksenKloonitVainRivimuutokset)
{
    Recordset klooni = rs.Clone();
    std::vector<Kuultu> omat, kloonin;
    jet::Subscription t1 = kuuntele(rs, omat);
    jet::Subscription t2 = kuuntele(klooni, kloonin);
    rs.MoveNext();
    const QString berg = rs.Bookmark();
    omat.clear();

    rs.AddNew();
    rs.CancelUpdate();
    rs.Edit();
    rs(QStringLiteral("Nimi")) = QStringLiteral("Berg Ky");
    rs.Update();
    rs.AddNew();
    rs(QStringLiteral("Nimi")) = QStringLiteral("Uusi");
    rs.Update();
    const QString uusi = rs.LastModified();

    const std::vector<Kuultu> odotetut = {
        {RecordsetChange::AddingNew, berg}, {RecordsetChange::Cancelled, berg},
        {RecordsetChange::Editing, berg},   {RecordsetChange::Updating, berg},
        {RecordsetChange::Changed, berg},   {RecordsetChange::AddingNew, berg},
        {RecordsetChange::Updating, berg},  {RecordsetChange::Added, uusi},
    };
    EXPECT_EQ(omat, odotetut);
    // The clone hears the rows that changed, not the other position's edit state.
    EXPECT_EQ(kloonin, (std::vector<Kuultu>{{RecordsetChange::Changed, berg}, {RecordsetChange::Added, uusi}}));

    // Past the last row a new record has no current row to name; nothing
    // pending: CancelUpdate raises 3020 and tells nothing.
    rs.MoveLast();
    rs.MoveNext();
    omat.clear();
    rs.AddNew();
    rs.CancelUpdate();
    EXPECT_EQ(virhe([&] { rs.CancelUpdate(); }), 3020);
    EXPECT_EQ(omat, (std::vector<Kuultu>{{RecordsetChange::AddingNew, QString()}, {RecordsetChange::Cancelled, QString()}}));
    EXPECT_EQ(nimet(), (QStringList{"Aalto", "Berg Ky", "Öhman", "Uusi"}));
}

TEST_F(Muokkaustila, PaivityksenKuuntelijaVoiAsettaaKenttiaTaiEstaaKirjoituksen)
{
    enum Teko { Asettaa, Virhe, Peruuttaa };
    const struct {
        Teko teko;
        int virhe;
        int tilaJalkeen;
        QStringList taulu;
    } tapaukset[] = {
        {Asettaa, 0, jet::dbEditNone, {"Aalto", "Berg", "Öhman", "Kuulijalta"}},
        {Virhe, 524, jet::dbEditAdd, {"Aalto", "Berg", "Öhman"}},
        {Peruuttaa, 3020, jet::dbEditNone, {"Aalto", "Berg", "Öhman"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(int(t.teko));
        jet::Subscription tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
            if (n.change != RecordsetChange::Updating)
                return;
            if (t.teko == Asettaa)
                rs(QStringLiteral("Nimi")) = QStringLiteral("Kuulijalta");
            else if (t.teko == Virhe)
                vb::raise(524);
            else
                rs.CancelUpdate();
        });
        rs.AddNew();
        rs(QStringLiteral("Nimi")) = QStringLiteral("Koodista");
        EXPECT_EQ(virhe([&] { rs.Update(); }), t.virhe);
        EXPECT_EQ(rs.EditMode(), t.tilaJalkeen);
        EXPECT_EQ(nimet(), t.taulu);
        if (rs.EditMode() != jet::dbEditNone) {
            // The refused new record is still there to correct or drop.
            EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Koodista"));
            rs.CancelUpdate();
        }
        db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Nimi = 'Kuulijalta'"));
    }
}
