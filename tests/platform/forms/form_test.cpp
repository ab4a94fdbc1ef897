// Enter and Esc belong to the window they are typed in: a message box, an
// input box or a file dialog over a form answers them itself, and a form's
// default and cancel buttons act only on keys typed in that form (a modal
// form over another, or a child inside the MDI main window). The boxes here
// are real ones with the seams off, answered by keys sent once they show.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

// A form like the converter: Enter converts (and may open a box), Esc leaves.
class frmMuunnin : public forms::Form {
public:
    forms::TextBox* txtTili;
    forms::CommandButton* cmdMuunna;
    forms::CommandButton* cmdPoistu;
    forms::CommonDialog* CommonDialog1;
    QStringList loki;
    std::function<void()> muunna;

    explicit frmMuunnin(const QString& nimi = QStringLiteral("frmMuunnin"), bool lapsi = false) : Form(nimi)
    {
        setMdiChild(lapsi);
        txtTili = new forms::TextBox(this, "txtTili");
        cmdMuunna = new forms::CommandButton(this, "cmdMuunna");
        cmdMuunna->setDefault(true);
        cmdPoistu = new forms::CommandButton(this, "cmdPoistu");
        cmdPoistu->setCancel(true);
        CommonDialog1 = new forms::CommonDialog(this, "CommonDialog1");
        // Keys the form sees first would show up here too.
        setKeyPreview(true);
        cmdMuunna->Click += [this] {
            loki << name() + " cmdMuunna_Click";
            if (muunna)
                muunna();
        };
        cmdPoistu->Click += [this] { loki << name() + " cmdPoistu_Click"; };
    }

private:
    void Form_KeyPress(int& ascii) override { loki << QStringLiteral("%1 KeyPress %2").arg(name()).arg(ascii); }
};

class frmLapsi : public frmMuunnin {
public:
    frmLapsi() : frmMuunnin(QStringLiteral("frmLapsi"), true) {}
};

// A question shown modally over the converter; either button hides it.
class frmVahvistus : public frmMuunnin {
public:
    frmVahvistus() : frmMuunnin(QStringLiteral("frmVahvistus"))
    {
        cmdMuunna->Click += [this] { Hide(); };
        cmdPoistu->Click += [this] { Hide(); };
    }
};

// The main window sees its own keys first: a box parented to it must not.
class frmPaa : public forms::MdiForm {
public:
    QStringList loki;
    frmPaa() : MdiForm(QStringLiteral("frmPaa")) { setKeyPreview(true); }

private:
    void Form_KeyPress(int& ascii) override { loki << QStringLiteral("frmPaa KeyPress %1").arg(ascii); }
};

// Answers each modal window that shows with a key typed into it. A window
// still open after its key (the key went elsewhere) is closed, and so is
// any window past the third or after five seconds, so a fault cannot hang
// the test.
class Nappailija {
public:
    explicit Nappailija(QString nappaimet) : m_nappaimet(std::move(nappaimet))
    {
        QTimer::singleShot(0, &m_konteksti, [this] { tahti(); });
    }

    QStringList ikkunat;  // the windows seen, in order (class or form name)
    QStringList auki;     // those that stayed open after their key
    QStringList kohteet;  // the focus, when it was outside the window typed in

private:
    void tahti()
    {
        // The next beat first: the key may open a box whose loop runs this.
        QTimer::singleShot(10, &m_konteksti, [this] { tahti(); });
        if (!m_aika.isValid())
            m_aika.start();
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (m_nahdyt.contains(w) || ikkunat.size() >= 3 || m_aika.elapsed() > 5000) {
            if (m_nahdyt.contains(w))
                auki << nimi(w);
            sulje(w);
            return;
        }
        // A person types once the box has come up and taken the focus.
        if (QApplication::activeWindow() != w && m_aika.elapsed() < 2000)
            return;
        m_nahdyt << w;
        ikkunat << nimi(w);
        QWidget* kohde = forms::keyTarget();
        if (!kohde || kohde->window() != w)
            kohteet << (kohde ? kohde->objectName() : QStringLiteral("ei mitään"));
        forms::SendKeys(m_nappaimet, true);
    }

    static QString nimi(QWidget* w)
    {
        if (auto* f = qobject_cast<forms::Form*>(w))
            return f->name();
        return QString::fromLatin1(w->metaObject()->className());
    }

    static void sulje(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else if (auto* f = qobject_cast<forms::Form*>(w))
            f->Hide();
        else
            w->close();
    }

    QString m_nappaimet;
    QList<QPointer<QWidget>> m_nahdyt;
    QElapsedTimer m_aika;
    QObject m_konteksti; // last: the beats stop before the rest goes
};

class LomakkeenNappaimet : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        forms::seams::enable(false);
    }
    void TearDown() override
    {
        // Unloading with the seams off would end the program's loop.
        forms::seams::enable(true);
        LomakeTesti::TearDown();
    }

    static void odotaAktiivinen(QWidget* ikkuna)
    {
        QElapsedTimer aika;
        aika.start();
        while (QApplication::activeWindow() != ikkuna && aika.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(QApplication::activeWindow(), ikkuna);
    }

    // Shows the form, puts the focus in txtTili and presses Enter there.
    static void painaEnter(frmMuunnin& f)
    {
        f.Show();
        // Offscreen has no window manager to give the focus back after a box.
        f.window()->activateWindow();
        odotaAktiivinen(f.window());
        f.txtTili->setFocus();
        f.loki.clear();
        forms::SendKeys("~", true);
    }
};

struct Laatikko {
    const char* nimi;
    const char* nappain;
    const char* ikkuna;   // the window class that shows
    QString odotus;       // what the box answered
    std::function<QString(frmMuunnin&)> nayta;
};

TEST_F(LomakkeenNappaimet, EnterAndEscInABoxOverAFormAnswerOnlyTheBox)
{
    const auto viesti = [](int napit) {
        return [napit](frmMuunnin&) {
            return QString::number(forms::MsgBox("Tiliä \"abc\" ei tunneta.", napit | forms::vbCritical, "TUNTEMATON TILI"));
        };
    };
    const auto syote = [](frmMuunnin&) { return "[" + forms::InputBox("Tilinumero:", "Tili", "FI21") + "]"; };
    const QString polku = yritysKansio() + "lasku.txt";
    const auto tallennus = [polku](frmMuunnin& f) {
        f.CommonDialog1->CancelError = true;
        f.CommonDialog1->FileName = polku;
        try {
            f.CommonDialog1->ShowSave();
        } catch (const vb::Error& e) {
            return QString::number(e.number());
        }
        return f.CommonDialog1->FileName;
    };
    const std::vector<Laatikko> tapaukset = {
        {"viesti OK", "~", "QMessageBox", QString::number(forms::vbOK), viesti(forms::vbOKOnly)},
        {"viesti OK Esc", "{ESC}", "QMessageBox", QString::number(forms::vbOK), viesti(forms::vbOKOnly)},
        {"viesti Peruuta oletuksena", "~", "QMessageBox", QString::number(forms::vbCancel),
         viesti(forms::vbOKCancel | forms::vbDefaultButton2)},
        {"viesti OK/Peruuta Esc", "{ESC}", "QMessageBox", QString::number(forms::vbCancel), viesti(forms::vbOKCancel)},
        // The input box opens with its text selected: typing replaces it.
        {"syöte", "x~", "QInputDialog", "[x]", syote},
        {"syöte Esc", "{ESC}", "QInputDialog", "[]", syote},
        {"tallennus", "~", "QFileDialog", polku, tallennus},
        {"tallennus Esc", "{ESC}", "QFileDialog", "32755", tallennus},
    };
    for (const Laatikko& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmMuunnin& f = forms::get<frmMuunnin>();
        QStringList vastaukset;
        f.muunna = [&] { vastaukset << t.nayta(f); };
        Nappailija n(QString::fromLatin1(t.nappain));
        painaEnter(f);
        EXPECT_EQ(n.ikkunat, QStringList({t.ikkuna}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(n.kohteet, QStringList());
        EXPECT_EQ(vastaukset, QStringList({t.odotus}));
        EXPECT_EQ(f.loki, QStringList({"frmMuunnin cmdMuunna_Click"}));
        EXPECT_TRUE(f.isLoaded());
        forms::seams::enable(true);
        forms::Unload(f);
        forms::seams::enable(false);
    }
}

TEST_F(LomakkeenNappaimet, AModalFormOverAnotherTakesItsOwnEnterAndEsc)
{
    for (const char* nappain : {"~", "{ESC}"}) {
        SCOPED_TRACE(nappain);
        frmMuunnin& alla = forms::get<frmMuunnin>();
        alla.muunna = [&] {
            frmVahvistus& v = forms::get<frmVahvistus>();
            v.Show(forms::vbModal);
            alla.loki << v.loki;
            forms::seams::enable(true);
            forms::Unload(v);
            forms::seams::enable(false);
        };
        Nappailija n(QString::fromLatin1(nappain));
        painaEnter(alla);
        const QString nappi = QString::fromLatin1(nappain) == "~" ? "cmdMuunna_Click" : "cmdPoistu_Click";
        EXPECT_EQ(n.ikkunat, QStringList({"frmVahvistus"}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(alla.loki, QStringList({"frmMuunnin cmdMuunna_Click", "frmVahvistus " + nappi}));
        forms::seams::enable(true);
        forms::Unload(alla);
        forms::seams::enable(false);
    }
}

TEST_F(LomakkeenNappaimet, AChildInTheMainWindowTakesEnterAndEscAndItsBoxesAnswerThemselves)
{
    frmPaa& paa = forms::get<frmPaa>();
    paa.Show();
    frmLapsi& f = forms::get<frmLapsi>();
    painaEnter(f);
    forms::SendKeys("{ESC}", true);
    EXPECT_EQ(f.loki, QStringList({"frmLapsi cmdMuunna_Click", "frmLapsi cmdPoistu_Click"}));

    // The box comes up over the main window, the active one.
    QStringList vastaukset;
    f.muunna = [&] { vastaukset << "[" + forms::InputBox("Tilinumero:", "Tili", "FI21") + "]"; };
    for (const char* nappain : {"x~", "x{ESC}"}) {
        SCOPED_TRACE(nappain);
        Nappailija n(QString::fromLatin1(nappain));
        painaEnter(f);
        EXPECT_EQ(n.ikkunat, QStringList({"QInputDialog"}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(f.loki, QStringList({"frmLapsi cmdMuunna_Click"}));
    }
    EXPECT_EQ(vastaukset, QStringList({"[x]", "[]"}));
    EXPECT_EQ(paa.loki, QStringList());
}

} // namespace
