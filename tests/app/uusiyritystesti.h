#pragma once
// A new user's company with every hook the program fills: the company as
// the new-company form writes it, its card files and billing database made
// by the program's own routines, entered through the company list and
// opened into a work phase through the period's phase question. A
// permissive mode answers what a user who accepts every proposal would: a
// box with its default button, a modal form with its default (else its
// cancel) button; a file choice and an input box are cancelled, as the
// seams answer one nobody expected.

#include "app/kytkennat.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/periods/frmAvaaVuosi.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include "../shell/companies/uusiyritys.h"

#include <QApplication>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <functional>

namespace testtuki {

class UusiYritysTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kolvek::AsetaKaynnistysarvot();
        kolvek::se_KytkeKoukut();
        asetaYrityksenKansiot();
        kolvek::TilapaisKansio = tilapaisKansio();
        uusiYritysOmillaTiedoilla();
        for (const char* tila : {"asiakas", "tuote"}) {
            ASSERT_TRUE(kolvek::AsetaSanat(QString::fromLatin1(tila)));
            const QString avain = QString::fromLatin1(qstrcmp(tila, "asiakas") == 0 ? "ASIAKKAAT" : "TUOTTEET");
            ASSERT_TRUE(kolvek::LuoUusiTietokanta(kolvek::Perustieto(avain)));
        }
        ASSERT_TRUE(kolvek::LuoSaveTietokanta(laskutuskanta()).value_or(false));
        kortteja();
    }
    void TearDown() override
    {
        sallivaPois();
        OhjelmaTesti::TearDown();
    }

    QString laskutuskanta() const { return yritysKansio() + QStringLiteral("Testi.zeb"); }
    QString asiakaskortisto() const { return kolvek::Perustieto(QStringLiteral("ASIAKKAAT")); }
    QString tuotekortisto() const { return kolvek::Perustieto(QStringLiteral("TUOTTEET")); }

    // Into the company through its list and into the period through the
    // phase question: "l" invoice entry, "r" the ledger, "a" and "t" the
    // card files.
    void avaaYritys(const char* tyovaihe = "l")
    {
        QString kansio = yritysKansio();
        kansio.chop(1);
        ASSERT_TRUE(kolvek::fe_SiirryYritykseen(kansio, QStringLiteral("Kolvek Testi Oy")));
        avaaKausi(tyovaihe);
    }
    void avaaKausi(const char* tyovaihe)
    {
        const QString koodi = QString::fromLatin1(tyovaihe);
        forms::seams::setModalDriver(QStringLiteral("frmAvaaVuosi"), [koodi](forms::Form& f) {
            auto& d = static_cast<kolvek::frmAvaaVuosi&>(f);
            forms::OptionButton* valinta = koodi == QLatin1String("a")   ? d.optAsiakaskortisto
                                           : koodi == QLatin1String("t") ? d.optTuotekortisto
                                           : koodi == QLatin1String("r") ? d.optReskontra
                                                                         : d.optLaskunSyotto;
            valinta->setValue(true);
            d.cmdOK->press();
        });
        // The ledger asks its dates first: the proposed ones.
        forms::seams::setModalDriver(QStringLiteral("frmRsPerustiedot"), [this](forms::Form& f) { ehdotuksin(f); });
        kolvek::AvaaKausi(laskutuskanta());
        forms::seams::clearModalDriver(QStringLiteral("frmAvaaVuosi"));
        forms::seams::clearModalDriver(QStringLiteral("frmRsPerustiedot"));
        QApplication::processEvents();
    }

    // Into another work phase of the period as the phase switches go: the
    // main window goes without ending the program.
    void tyovaiheeseen(const char* tyovaihe)
    {
        if (forms::Form* paa = forms::findForm(QStringLiteral("frmMDI"))) {
            kolvek::OhjelmaJatkuu = -1;
            forms::Unload(paa);
        }
        avaaKausi(tyovaihe);
    }

    // Customers and products as typed into the card files.
    void kortteja()
    {
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        for (int i = 1; i <= 3; ++i)
            a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                      {QString::number(100 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                       QStringLiteral("Katu %1").arg(i), QStringLiteral("00100 HELSINKI")});
        a.Close();
        jet::Database t = jet::OpenDatabase(tuotekortisto());
        for (int i = 1; i <= 3; ++i)
            t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Yksikkö, Myyntihinta, "
                                     "Ostohinta, ALVkoodi, [Varastossa kpl]) VALUES (?, ?, 'kpl', ?, ?, 25.5, 10)"),
                      {QString::number(i), QStringLiteral("Tuote %1").arg(i), 10.0 * i, 6.0 * i});
        t.Close();
    }

    // Invoices written in invoice entry: the customer and the products
    // taken from the pick lists, a quantity typed on each row, the invoice
    // saved.
    void laskuja(int maara)
    {
        auto& lasku = forms::get<kolvek::frmLasku>();
        auto& asiakkaat = forms::get<kolvek::frmAsiakas>();
        auto& tuotteet = forms::get<kolvek::frmTuote>();
        for (int n = 0; n < maara; ++n) {
            asiakkaat.grdAsiakas->setRow(n % 3);
            asiakkaat.grdAsiakas->DblClick();
            for (int r = 0; r <= n % 2; ++r) {
                tuotteet.grdTuote->setRow((n + r) % 3);
                tuotteet.grdTuote->DblClick();
                kirjoita(*lasku.grdTuoterivit, r, QStringLiteral("Määrä"), QString::number(r + 1));
            }
            forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
            lasku.mnuTiedostoTallenna->choose();
            QApplication::processEvents();
        }
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        EXPECT_EQ(rs(0).Value().toDoubleOr(-1), double(maara));
        rs.Close();
    }

    // An invoice typed, not saved: the second customer, the first product,
    // two of it; the customer's number the window shows.
    QString laskuIkkunaan()
    {
        auto& lasku = forms::get<kolvek::frmLasku>();
        forms::get<kolvek::frmAsiakas>().grdAsiakas->setRow(1);
        forms::get<kolvek::frmAsiakas>().grdAsiakas->DblClick();
        forms::get<kolvek::frmTuote>().grdTuote->setRow(0);
        forms::get<kolvek::frmTuote>().grdTuote->DblClick();
        kirjoita(*lasku.grdTuoterivit, 0, QStringLiteral("Määrä"), QStringLiteral("2"));
        return lasku.txtAsno->text();
    }

    // Types into a column of a row of the grid and writes the row.
    static void kirjoita(forms::DataGrid& g, int rivi, const QString& sarake, const QString& teksti)
    {
        int c = 0;
        while (c < g.columnCount() && g.Columns(c).dataField() != sarake)
            ++c;
        g.setFocus();
        g.setRow(rivi);
        g.setCol(c);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        g.Update();
    }

    // The permissive mode: what came up meanwhile, one line each (shown when
    // a sweep fails).
    QStringList poikkeamat;
    // Commands chosen by kayKomennot, by window.
    QHash<QString, int> valitut;

    void salliva()
    {
        forms::seams::setFailureHandler([this](const QString& teksti) { poikkeama(teksti); });
    }
    void sallivaPois()
    {
        for (const QString& nimi : std::as_const(m_ohjatut))
            forms::seams::clearModalDriver(nimi);
        m_ohjatut.clear();
        forms::seams::setFailureHandler([](const QString& teksti) { ADD_FAILURE() << teksti.toStdString(); });
    }

    // A modal form answered as proposed: its default button, else its
    // cancel button, else closed. A form that keeps coming back to the same
    // command is cancelled.
    void ehdotuksin(forms::Form& f)
    {
        QPointer<forms::Form> lomake(&f);
        const auto auki = [&] { return lomake && lomake->isLoaded() && lomake->visible(); };
        const bool toistuu = ++m_naytot[f.name()] > 3;
        for (forms::CommandButton* b : {toistuu ? nullptr : f.defaultButton(), f.cancelButton()}) {
            if (!auki())
                return;
            if (b && b->isVisibleTo(&f) && b->isEnabled())
                b->press();
        }
        if (auki())
            forms::Unload(lomake.data());
    }

    // Every command of the window's menus chosen once, the work-phase, company
    // and quit commands aside. Before each the window is brought back with
    // `takaisin` when a command took it away; windows a command left open
    // are closed. Answers "command: report" for each error report. With
    // `valikko` only that top menu's commands; `valittu` is told each
    // command once it and the windows it left are done.
    QStringList kayKomennot(const QString& ikkuna, const std::function<void()>& takaisin,
                            const QString& valikko = {},
                            const std::function<void(const QString& komento)>& valittu = {})
    {
        QStringList loydetyt;
        forms::Form* w = forms::findForm(ikkuna);
        if (!w || !w->visible()) {
            takaisin();
            w = forms::findForm(ikkuna);
        }
        if (!w)
            return {ikkuna + QStringLiteral(": ei auki")};
        QList<QList<int>> polut;
        const std::function<void(const forms::MenuItem&, QList<int>)> keraa = [&](const forms::MenuItem& m,
                                                                                   QList<int> polku) {
            if (m.items().isEmpty()) {
                if (m.caption() != QLatin1String("-") && !m.name().endsWith(QLatin1String("Lopeta")))
                    polut << polku;
                return;
            }
            for (int i = 0; i < m.items().size(); ++i)
                keraa(*m.items()[i], polku + QList<int>{i});
        };
        for (int i = 0; i < w->topMenus().size(); ++i) {
            const QString nimi = w->topMenus()[i]->name();
            if (nimi != QLatin1String("mnuTyovaihe") && nimi != QLatin1String("mnuYritys")
                && (valikko.isEmpty() || nimi == valikko))
                keraa(*w->topMenus()[i], {i});
        }
        for (const QList<int>& polku : std::as_const(polut)) {
            w = forms::findForm(ikkuna);
            if (!w || !w->visible()) {
                takaisin();
                w = forms::findForm(ikkuna);
                if (!w) {
                    loydetyt << ikkuna + QStringLiteral(": ei palannut");
                    break;
                }
            }
            if (w->isMdiChild())
                w->Show();
            // Opened as the user opens them: each menu's Click first.
            forms::MenuItem* m = nullptr;
            QStringList nimet;
            bool valittavissa = true;
            for (int i : polku) {
                const QList<forms::MenuItem*>& alla = m ? m->items() : w->topMenus();
                if (i >= alla.size()) {
                    valittavissa = false;
                    break;
                }
                m = alla[i];
                nimet << m->name();
                if (!m->visible() || !m->enabled()) {
                    valittavissa = false;
                    break;
                }
                if (!m->items().isEmpty())
                    m->choose();
            }
            if (!valittavissa || !m || !m->items().isEmpty())
                continue;
            const QString komento = ikkuna + u'.' + nimet.join(u'.') + QStringLiteral(" \"") + m->caption() + u'"';
            const QList<forms::Form*> ennen = forms::loadedForms();
            const qsizetype raportteja = raportit.lista().size();
            m_naytot.clear();
            ++valitut[ikkuna];
            m->choose();
            QApplication::processEvents();
            const QList<forms::Form*> jalkeen = forms::loadedForms();
            for (qsizetype i = jalkeen.size() - 1; i >= 0; --i) {
                forms::Form* f = jalkeen[i];
                if (!ennen.contains(f) && forms::loadedForms().contains(f) && f->visible() && f->name() != ikkuna
                    && f->name() != QLatin1String("frmMDI"))
                    forms::Unload(f);
            }
            QApplication::processEvents();
            if (valittu)
                valittu(komento);
            for (qsizetype i = raportteja; i < raportit.lista().size(); ++i)
                loydetyt << komento + QStringLiteral(": ") + raporttirivi(raportit[i]) + u' '
                                + QString::number(raportit[i].numero) + u' ' + raportit[i].kuvaus;
        }
        return loydetyt;
    }

private:
    QSet<QString> m_ohjatut;
    QHash<QString, int> m_naytot;

    void poikkeama(const QString& teksti)
    {
        poikkeamat << teksti;
        // A modal form nobody drives: driven as proposed from now on, and
        // shown again at once so that this showing is answered too.
        const QString Modaali = QStringLiteral("Odottamaton modaalinen lomake ");
        if (!teksti.startsWith(Modaali))
            return;
        const QString nimi = teksti.mid(Modaali.size()).section(u' ', 0, 0);
        forms::Form* f = forms::findForm(nimi);
        if (!f || m_ohjatut.contains(nimi))
            return;
        m_ohjatut.insert(nimi);
        forms::seams::setModalDriver(nimi, [this](forms::Form& lomake) { ehdotuksin(lomake); });
        f->Show(forms::vbModal);
    }
};

} // namespace testtuki
