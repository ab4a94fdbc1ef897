// Two workstations run the invoicing journal at one moment, each in its own
// period of one company, both into the proposed "_siirto.zam": each window
// and each printout carries its own run's rows, the file holds one whole
// run, and the two runs' vouchers never share a number. A run of any
// journal held out past the wait is told and writes nothing; a number another run wrote while a
// dialog was open is never written over.

#include "journals/invoicing/laskutuspaivakirja.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/database/paivakirjakanta.h"
#include "journals/invoicing/frmLaskutusPvk.h"
#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"
#include "journals/invoicing/frmLaskutusPvkTileittain.h"
#include "journals/invoicing/jaksonpaivakirjat.h"
#include "journals/paivakirjatesti.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "journals/payments/suorituspaivakirja.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/waitnotice.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

#include <utility>

using namespace kolvek;

namespace {

const char* const YhteinenYritys = "KOLVEK_PAIVAKIRJAN_YRITYS";
const char* const Ehdotus = "KOLVEK_PAIVAKIRJAN_EHDOTUS";

// A program's wait for the journal's file tells the other program, which
// holds it and waits for that, that it may go on.
class Odotusmerkki : public vb::WaitNoticeHandler {
public:
    explicit Odotusmerkki(QString merkki) : m_merkki(std::move(merkki)), m_edellinen(vb::waitNoticeHandler())
    {
        vb::setWaitNoticeHandler(this);
        vb::setWaitNoticeDelay(0);
    }
    ~Odotusmerkki() override
    {
        vb::setWaitNoticeHandler(m_edellinen);
        vb::resetWaitNoticeDelay();
    }
    Odotusmerkki(const Odotusmerkki&) = delete;
    Odotusmerkki& operator=(const Odotusmerkki&) = delete;

    void show(const vb::WaitNotice*, const QString& otsikko) override
    {
        // The journal's own hold, not its work file's or a settings file's.
        if (otsikko.contains(QStringLiteral("päiväkirjan _siirto.zam")))
            QFile(m_merkki).open(QIODevice::WriteOnly);
    }
    void keepAlive() override {}
    void hide(const vb::WaitNotice*) override {}

private:
    QString m_merkki;
    vb::WaitNoticeHandler* m_edellinen;
};

class KaksiPaivakirjaa : public testtuki::PaivakirjaTesti {
protected:
    // The period of a role: A 2025 (invoices 1001-1003), B 2026 (2001, 2002).
    struct Kausi {
        QString kanta, alku, loppu;
        QStringList laskut;
    };
    static Kausi kausi(const QString& rooli)
    {
        if (rooli == QLatin1String("A"))
            return {QStringLiteral("2025.zeb"), QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"),
                    {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}};
        return {QStringLiteral("2026.zeb"), QStringLiteral("1.3.2026"), QStringLiteral("31.3.2026"),
                {QStringLiteral("2001"), QStringLiteral("2002")}};
    }

    // The company's two periods and the numbering at 450.
    void kaudet()
    {
        kanta.Close();
        for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")}) {
            const Kausi k = kausi(rooli);
            kanta = testtuki::luoLaskutustaulut(yritysKansio() + k.kanta);
            int paiva = 10;
            for (const QString& numero : k.laskut)
                erittely(numero, QString::number(paiva++) + k.alku.mid(1), QStringLiteral("1"), 100, 24);
            kanta.Close();
        }
        se_IniKirjoita(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno"), QStringLiteral("450"));
    }

    // A child's part: its period's journal into the proposed file, begun
    // with the other child; what its window showed and its paper carried
    // are its own rows. Its voucher numbers go beside the marks.
    void ajaLapsena()
    {
        const QString merkit = testtuki::KaksiOhjelmaa::kansio();
        const QString oma = testtuki::KaksiOhjelmaa::rooli();
        const QString muu = oma == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        YritysKansio = qEnvironmentVariable(YhteinenYritys);
        const Kausi k = kausi(oma);
        LaskutusTietokannanPolku = YritysKansio + k.kanta;
        Odotusmerkki odotus(merkit + oma + QStringLiteral(".odottaa"));

        QString ehdotettu;
        forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [&](forms::Form& f) {
            auto& d = static_cast<frmLaskutusPvk&>(f);
            ehdotettu = d.txtEkaTosno->text();
            d.txtAlkaen->setText(k.alku);
            d.txtPaattyen->setText(k.loppu);
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            d.txtAMNtili(0)->setText(QStringLiteral("3000"));
            d.txtMAtili(0)->setText(QStringLiteral("2939"));
            d.optTapaALVlaskukohtaisesti->setValue(true);
            // Both dialogs have proposed their number before either runs.
            testtuki::KaksiOhjelmaa::lahtoviiva();
            d.cmdOK->press();
        });
        QStringList naytetyt;
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"), [&](forms::Form& f) {
            auto& r = static_cast<frmRuudullePvk&>(f);
            jet::Recordset rs = r.datRuudulle->Recordset().Clone();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                naytetyt << rs(0).Value().toStringOr() + u'|' + rs(4).Value().toStringOr();
            rs.Close();
            // The other is past its start: waiting for the file, showing
            // its own window, or through.
            QFile(merkit + oma + QStringLiteral(".ruudulla")).open(QIODevice::WriteOnly);
            const QDeadlineTimer loppu(120000);
            while (!QFile::exists(merkit + muu + QStringLiteral(".odottaa"))
                   && !QFile::exists(merkit + muu + QStringLiteral(".ruudulla"))
                   && !QFile::exists(merkit + muu + QStringLiteral(".valmis"))) {
                if (loppu.hasExpired()) {
                    ADD_FAILURE() << "the other program never came to the journal";
                    break;
                }
                QThread::msleep(2);
            }
            r.cmdPaperille->press();
        });
        LaskutuspaivakirjaNyt();
        QFile(merkit + oma + QStringLiteral(".valmis")).open(QIODevice::WriteOnly);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(ehdotettu, qEnvironmentVariable(Ehdotus));

        // Three rows a voucher, each voucher's receivables row with its
        // invoice: every invoice of the period, none of the other's.
        QStringList laskut;
        QStringList tositteet;
        for (const QString& r : naytetyt) {
            if (!r.section(u'|', 1).isEmpty())
                laskut << r.section(u'|', 1);
            if (!tositteet.contains(r.section(u'|', 0, 0)))
                tositteet << r.section(u'|', 0, 0);
        }
        EXPECT_EQ(naytetyt.size(), 3 * k.laskut.size());
        EXPECT_EQ(laskut, k.laskut);
        const QStringList paperilla = tekstit();
        for (const QString& l : kausi(muu).laskut)
            EXPECT_FALSE(paperilla.contains(l)) << l.toStdString() << " of the other period on paper";
        for (const QString& l : k.laskut)
            EXPECT_TRUE(paperilla.contains(l)) << l.toStdString() << " missing on paper";
        EXPECT_EQ(arvoSelitteelle(QStringLiteral("Laskut yht.")),
                  QString::number(124 * k.laskut.size()) + QStringLiteral(",00"));
        kirjoitaTiedosto(merkit + oma + QStringLiteral(".tositteet"), tositteet.join(u'\n').toUtf8());
        kirjoitaTiedosto(merkit + oma + QStringLiteral(".rivit"), naytetyt.join(u'\n').toUtf8());
    }
};

} // namespace

TEST_F(KaksiPaivakirjaa, TwoRunsAtOneMomentEachShowAndPrintTheirOwnAndTheFileHoldsOneWholeRun)
{
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        ajaLapsena();
        return;
    }
    kaudet();
    const int kierroksia = testtuki::kierrokset(1);
    for (int kierros = 1; kierros <= kierroksia; ++kierros) {
        SCOPED_TRACE(kierros);
        const QString merkit = tilapaisKansio() + QStringLiteral("kierros%1/").arg(kierros);
        ASSERT_TRUE(QDir().mkpath(merkit));
        const QString ennen = fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno"));
        jet::CloseAllDatabases();
        {
            testtuki::KaksiOhjelmaa ohjelmat(merkit, {{QString::fromLatin1(YhteinenYritys), yritysKansio()},
                                                      {QString::fromLatin1(Ehdotus), ennen}});
            ohjelmat.odota();
        }
        QSet<QString> kaytetyt;
        QStringList ajot;
        int tositteita = 0;
        for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")}) {
            const QStringList omat =
                QString::fromUtf8(lueTiedosto(merkit + rooli + QStringLiteral(".tositteet"))).split(u'\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(omat.isEmpty()) << rooli.toStdString();
            for (const QString& t : omat) {
                EXPECT_FALSE(kaytetyt.contains(t)) << "voucher " << t.toStdString() << " of both runs";
                kaytetyt.insert(t);
            }
            tositteita += int(omat.size());
            ajot << QString::fromUtf8(lueTiedosto(merkit + rooli + QStringLiteral(".rivit")));
        }
        // The numbering goes on after both runs' vouchers.
        EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno")).toInt(),
                  ennen.toInt() + tositteita);
        // The file is one run whole, whichever came last.
        QStringList tiedostossa;
        for (const QString& r : rivit(polku(), LaskutuspaivakirjanTaulu))
            tiedostossa << r.section(u'|', 0, 0) + u'|' + r.section(u'|', 4, 4).replace(u'~', QString());
        EXPECT_TRUE(ajot.contains(tiedostossa.join(u'\n'))) << tiedostossa.join(u' ').toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation's run holds the journal's file past the wait: each
// builder of a journal into it is told so in a box, and the file and the
// numbering stay as they were.
TEST_F(KaksiPaivakirjaa, EveryJournalHeldOutPastTheWaitIsToldAndWritesNothing)
{
    kaudet();
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
    ReskontraTietokanta = LaskutusTietokannanPolku;
    se_KytkeJaksonPaivakirjat();
    se_KytkePaivakirjat();
    struct Odotus {
        int ennen = se_AsetaPaivakirjanOdotus(200);
        ~Odotus() { se_AsetaPaivakirjanOdotus(ennen); }
    } odotus;
    const auto jakso = [](forms::TextBox* alkaen, forms::TextBox* paattyen, forms::CommandButton* ok) {
        alkaen->setText(QStringLiteral("1.3.2025"));
        paattyen->setText(QStringLiteral("31.3.2025"));
        ok->press();
    };
    const struct {
        const char* nimi;
        const char* tiedosto;
        const char* dialogi;
        std::function<void(forms::Form&)> tayta;
        std::function<void()> aja;
    } ajot[] = {
        {"Laskutuspäiväkirja", "_siirto.zam", "frmLaskutusPvk",
         [&](forms::Form& f) {
             auto& d = static_cast<frmLaskutusPvk&>(f);
             jakso(d.txtAlkaen, d.txtPaattyen, d.cmdOK);
         },
         [] { LaskutuspaivakirjaNyt(); }},
        {"Laskutuspäiväkirja tileittäin", "_siirto.zam", "frmLaskutusPvkTileittain",
         [&](forms::Form& f) {
             auto& d = static_cast<frmLaskutusPvkTileittain&>(f);
             jakso(d.txtAlkaen, d.txtPaattyen, d.cmdOK);
         },
         [] { LaskutuspaivakirjaTileittainNyt(); }},
        {"Laskutuspäiväkirja bruttosummin", "_siirto.zam", "frmLaskutusPvkKuunBrutto",
         [&](forms::Form& f) {
             auto& d = static_cast<frmLaskutusPvkKuunBrutto&>(f);
             jakso(d.txtAlkaen, d.txtPaattyen, d.cmdOK);
         },
         [] { LaskutuspaivakirjaKuunBruttoNyt(); }},
        {"Suorituspäiväkirja", "_siirto2.zam", "frmSuoritusPvk",
         [&](forms::Form& f) {
             auto& d = static_cast<frmSuoritusPvk&>(f);
             jakso(d.txtAlkaen, d.txtPaattyen, d.cmdOK);
         },
         [] { SuorituspaivakirjaNyt(); }},
        {"Suorituspäiväkirja tileittäin", "_siirto2.zam", "frmSuoritusPvk",
         [&](forms::Form& f) {
             auto& d = static_cast<frmSuoritusPvk&>(f);
             jakso(d.txtAlkaen, d.txtPaattyen, d.cmdOK);
         },
         [] { SuorituspaivakirjaTileittainNyt(); }},
    };
    for (const auto& a : ajot) {
        SCOPED_TRACE(a.nimi);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(a.tiedosto);
        {
            UusiPaivakirja aiempi(tiedosto, LaskutuspaivakirjanTaulu);
            aiempi.korvaa();
        }
        const QByteArray ennen = lueTiedosto(tiedosto);
        vb::LockFile toinen(fe_LukkojenPohja(fe_LukkojenPohja(tiedosto) + QStringLiteral(".paivakirja"))
                            + QStringLiteral(".lock"));
        ASSERT_TRUE(toinen.tryLock());
        forms::seams::setModalDriver(QString::fromLatin1(a.dialogi), a.tayta);
        forms::seams::expectMessage(QStringLiteral("Toinen työasema tekee parhaillaan päiväkirjaa tiedostoon ")
                                    + tiedosto
                                    + QStringLiteral(", joten päiväkirjaa ei tehty. Yritä myöhemmin uudelleen tai "
                                                     "anna päiväkirjalle toinen nimi."));
        a.aja();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(lueTiedosto(tiedosto), ennen);
        EXPECT_TRUE(tekstit().isEmpty());
    }
    EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno")), "450");
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation's run writes its next number while this dialog is
// open: the dialog's own proposal gives way to it at "&OK" (never written
// back over it) and the run numbers after it. A number the user typed
// stands.
TEST_F(KaksiPaivakirjaa, ANumberAnotherRunWroteWhileTheDialogWasOpenIsNotWrittenOverAndTheRunNumbersAfterIt)
{
    kaudet();
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
    const struct {
        const char* kirjoitettu;
        const char* eka;
        const char* seuraava;
    } tapaukset[] = {
        {nullptr, "457", "460"},
        {"100", "100", "103"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.eka);
        se_IniKirjoita(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno"), QStringLiteral("450"));
        forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [&](forms::Form& f) {
            auto& d = static_cast<frmLaskutusPvk&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            d.txtAMNtili(0)->setText(QStringLiteral("3000"));
            d.txtMAtili(0)->setText(QStringLiteral("2939"));
            d.optTapaALVlaskukohtaisesti->setValue(true);
            if (t.kirjoitettu)
                d.txtEkaTosno->setText(QString::fromLatin1(t.kirjoitettu));
            // The other workstation's run ends meanwhile.
            se_IniKirjoita(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno"), QStringLiteral("457"));
            d.cmdOK->press();
        });
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"),
                                     [](forms::Form& f) { static_cast<frmRuudullePvk&>(f).cmdPoistu->press(); });
        LaskutuspaivakirjaNyt();
        const QStringList r = rivit(polku(), LaskutuspaivakirjanTaulu);
        ASSERT_EQ(r.size(), 9);
        EXPECT_EQ(r.first().section(u'|', 0, 0), QString::fromLatin1(t.eka));
        EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno")),
                  QString::fromLatin1(t.seuraava));
    }
    EXPECT_TRUE(raportit.isEmpty());
}
