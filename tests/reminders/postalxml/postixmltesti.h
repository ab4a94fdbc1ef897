#pragma once
// The postal XML tests' fixture: the Finvoice tests' company and billing
// database, invoices with rows of the test's own, the two dialogs opened
// from the invoice window's menu and the written file read back.

#include "einvoicing/finvoice/finvoicetesti.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "reminders/postalxml/frmXmlPostiLaskunet.h"
#include "reminders/postalxml/frmXmlPostiVakio.h"
#include "reminders/postalxml/postixml.h"

#include <cmath>
#include <functional>
#include <type_traits>

namespace testtuki {

class PostiXmlTesti : public FinvoiceTesti {
protected:
    void SetUp() override
    {
        FinvoiceTesti::SetUp();
        asetaPerustieto(QStringLiteral("NIMI"), QStringLiteral("Myyjä & Poika Oy"));
        asetaPerustieto(QStringLiteral("OSOITE"), QStringLiteral("Tehdaskatu 1"));
        asetaPerustieto(QStringLiteral("PAIKKA"), QStringLiteral("00100 HELSINKI"));
        asetaPerustieto(QStringLiteral("PUH1"), QStringLiteral("09 111"));
        asetaPerustieto(QStringLiteral("PUH2"), QStringLiteral("09 222"));
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
        asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("14"));
        asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("10"));
        asetaPerustieto(QStringLiteral("KANTA4"), QStringLiteral("0"));
        // 14.12.2026 10:15:30
        double paiva = 0;
        vb::parseDate(u"14.12.2026", paiva);
        vb::setNow(paiva + (10 * 3600 + 15 * 60 + 30) / 86400.0);
        kolvek::se_KytkePostiXml();
    }

    void TearDown() override
    {
        vb::resetClock();
        FinvoiceTesti::TearDown();
    }

    static double sentit(double d) { return std::round(d * 100) / 100; }

    // A row of the invoice: brutto with 24 % VAT, Määrä 1 and the price of
    // the net, changed by the test.
    static Arvot tuote(const QString& numero, const QString& nimike, double brutto, const Arvot& muutokset = {})
    {
        const double netto = sentit(brutto * 100 / 124);
        Arvot r{{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {QStringLiteral("Tuotenumero"), QStringLiteral("A1")},
                {QStringLiteral("Tuoteryhmä"), QStringLiteral("RYH")},
                {QStringLiteral("Nimike"), nimike},
                {QStringLiteral("Määrä"), 1.0},
                {QStringLiteral("Yksikkö"), QStringLiteral("kpl")},
                {QStringLiteral("a-hinta"), netto},
                {QStringLiteral("yhteensä mk"), brutto},
                {QStringLiteral("alv %"), 24.0},
                {QStringLiteral("alv mk"), sentit(brutto - netto)},
                {QStringLiteral("netto mk"), netto},
                {QStringLiteral("brutto mk"), brutto}};
        for (auto it = muutokset.cbegin(); it != muutokset.cend(); ++it)
            r[it.key()] = it.value();
        return r;
    }
    // A text row: no quantity, no amounts.
    static Arvot tekstirivi(const QString& numero, const QString& nimike)
    {
        return {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {QStringLiteral("Nimike"), nimike}};
    }

    // Header (with changes), the rows, a ledger row and the VAT breakdown
    // of the rows (class 1, or the classes given).
    void laskuRiveilla(const QString& numero, const QList<Arvot>& rivit, const Arvot& muutokset = {},
                       const QString& kassaAlePvm = {}, const Arvot& alvMuutokset = {})
    {
        double summa = 0;
        for (const Arvot& r : rivit)
            summa += r.value(QStringLiteral("brutto mk")).toDouble();
        Arvot o = otsikko(numero);
        o[QStringLiteral("Loppusumma")] = summa;
        for (auto it = muutokset.cbegin(); it != muutokset.cend(); ++it)
            o[it.key()] = it.value();
        const QString kanta = kolvek::LaskutusTietokannanPolku;
        lisaa(kanta, QStringLiteral("Laskuotsikot"), o);
        for (const Arvot& r : rivit)
            lisaa(kanta, QStringLiteral("Tuoterivit"), r);
        Arvot res = reskontra(numero, kassaAlePvm);
        res[QStringLiteral("Laskutettu mk")] = summa;
        if (!kassaAlePvm.isEmpty())
            res[QStringLiteral("Kassa-mk")] = summa - 2;
        lisaa(kanta, QStringLiteral("Reskontra"), res);
        Arvot v = alv(numero, QStringLiteral("1"), summa);
        for (auto it = alvMuutokset.cbegin(); it != alvMuutokset.cend(); ++it)
            v[it.key()] = it.value();
        lisaa(kanta, QStringLiteral("ALV-erittely"), v);
    }

    // The dialog of the menu item, filled by the test and, unless told
    // otherwise, accepted.
    template <class Lomake>
    void aja(const QString& eka, const QString& vika, const std::function<void(Lomake&)>& tayta, bool paina = true)
    {
        const bool vakio = std::is_same_v<Lomake, kolvek::frmXmlPostiVakio>;
        forms::seams::setModalDriver(vakio ? QStringLiteral("frmXmlPostiVakio") : QStringLiteral("frmXmlPostiLaskunet"),
                                     [&](forms::Form& lomake) {
            auto& f = static_cast<Lomake&>(lomake);
            f.txtEkaLsno->setText(eka);
            f.txtVikaLsno->setText(vika);
            f.txtTiedosto->setText(yritysKansio() + QStringLiteral("posti.xml"));
            f.txtLahettajanTunniste->setText(QStringLiteral("LAH1"));
            f.txtVastaanottajanTunniste->setText(QStringLiteral("VAST1"));
            if (tayta)
                tayta(f);
            if (paina)
                f.cmdOK->press();
        });
        kolvek::frmLasku& l = forms::get<kolvek::frmLasku>();
        l.Show();
        (vakio ? l.mnuXmlPostiVakio : l.mnuXmlPostiLaskunet)->choose();
    }

    QByteArray tavut() const { return lueTiedosto(yritysKansio() + QStringLiteral("posti.xml")); }
    // The file's lines (its bytes read as Latin-1).
    QStringList rivit() const
    {
        QStringList l = QString::fromLatin1(tavut()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // The lines of the first element named, from its opening to its
    // closing line.
    static QStringList lohko(const QStringList& l, const QString& nimi, int monesko = 0)
    {
        qsizetype alku = -1;
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (l.at(i) == u'<' + nimi + u'>' && monesko-- == 0) {
                alku = i;
                break;
            }
        }
        if (alku < 0)
            return {};
        const qsizetype loppu = l.indexOf(QStringLiteral("</") + nimi + u'>', alku);
        return l.mid(alku, loppu - alku + 1);
    }
};

} // namespace testtuki
