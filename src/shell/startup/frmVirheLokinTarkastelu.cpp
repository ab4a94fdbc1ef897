/*
 * Shows the error log entry by entry and summarises entries on one line each. The log is not kept
 * in memory: each display reads the file again through lueLoki, splits it with
 * fe_VirhelokinMerkinnat and picks entries by number, 1 being the oldest. aloita fixes the count
 * m_max, from which the list rows and the scroll bar get their entry numbers, so it has to run
 * before either is used. Both ways of choosing lead to NaytaVirhe, and copying and printing take
 * whatever Text1 holds at the time.
 */
#include "shell/startup/frmVirheLokinTarkastelu.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Otsakerivi = QStringLiteral(" - virheraportti");

// The hourglass for the length of a block.
struct Tiimalasi {
    // The destructor sets the default pointer and does not restore an earlier one, so the end of
    // an inner Tiimalasi also ends the hourglass of an outer one.
    Tiimalasi() { forms::setMousePointer(forms::vbHourglass); }
    ~Tiimalasi() { forms::setMousePointer(forms::vbDefault); }
};

// The log's lines; none when it has gone meanwhile (emptied from another
// window or program). Read as the reporter writes it: each line 1252 or,
// for a letter 1252 lacks, UTF-8. A log an editor saved behind its mark
// may hold older entries of 1252 after it: each line reads as it can,
// for a log that refused its bytes could never be viewed again.
QStringList lueLoki(const QString& polku)
{
    QStringList rivit;
    // Error 53 is a missing file; rivit then stays empty and the callers get no entries.
    sietaen({53}, [&] { rivit = vb::readDetectedLinesLeniently(polku); });
    return rivit;
}

} // namespace

QList<QStringList> fe_VirhelokinMerkinnat(const QStringList& rivit)
{
    QList<QStringList> merkinnat;
    for (const QString& rivi : rivit) {
        // The heading test comes before the append, so a heading becomes the first line of its own
        // entry. For example "a", "X - virheraportti", "b", "Y - virheraportti" gives two entries,
        // the first with the X line and "b", the second with the Y line; "a" is dropped because no
        // entry is open yet.
        if (rivi.contains(Otsakerivi))
            merkinnat.append(QStringList());
        if (!merkinnat.isEmpty())
            merkinnat.last().append(rivi);
    }
    return merkinnat;
}

QString fe_VirheenYhteenveto(const QStringList& merkinta)
{
    QString paiva;
    QStringList osat;
    bool paivaLoytyi = false;
    for (qsizetype i = 0; i < merkinta.size(); ++i) {
        const QString& rivi = merkinta.at(i);
        if (!paivaLoytyi && rivi.startsWith(QLatin1String("Tulostettu: "))) {
            // "Tulostettu: " is 12 characters long, so the rest of the line is kept, including
            // anything that follows the date. The first such line counts; paivaLoytyi sends later
            // ones on to the other tests.
            paiva = rivi.mid(12);
            paivaLoytyi = true;
        } else if (rivi.startsWith(QLatin1String("(virhe "))) {
            // The line above is taken along with the "(virhe " line. When that line opens the
            // entry there is none above, and an empty part stands in for it rather than an index
            // of -1.
            osat << (i > 0 ? merkinta.at(i - 1) : QString()) << rivi;
        } else if (rivi.contains(QLatin1String("Kutsurivi ")) || rivi.contains(QLatin1String("Moduulista "))
                   || rivi.contains(QLatin1String("Rutiinista "))) {
            osat << rivi;
        }
    }
    // Each part gets a space before it, so a summary without a date begins with a space.
    QString tulos = paiva;
    for (const QString& osa : osat)
        tulos += u' ' + osa;
    return tulos;
}

frmVirheLokinTarkastelu::frmVirheLokinTarkastelu() : Form(QStringLiteral("frmVirheLokinTarkastelu"))
{
    setCaption(QStringLiteral("Virhelokin tarkastelu"));

    lst = new forms::ListBox(this, QStringLiteral("lst"));
    hs = new forms::VScrollBar(this, QStringLiteral("hs"));
    // Entry numbers start from 1, and so does the bar. The range stays at 1 to 1 until aloita
    // knows the number of entries.
    hs->setMin(1);
    hs->setMax(1);
    Text1 = new forms::TextBox(this, QStringLiteral("Text1"));
    Text1->setMultiLine(true);
    Text1->setScrollBars(forms::TextBox::vbBoth);
    Text1->setFontName(QStringLiteral("Courier New"));
    Text1->setFontSize(9);
    lbl = new forms::Label(this, QStringLiteral("lbl"));
    lbl->setCaption(QStringLiteral("Virhe:"));
    Command2 = new forms::CommandButton(this, QStringLiteral("Command2"));
    Command2->setCaption(QStringLiteral("&20 uusinta"));
    Command4 = new forms::CommandButton(this, QStringLiteral("Command4"));
    Command4->setCaption(QStringLiteral("&Tyhjennä virheloki"));
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("&Leikepöydälle"));
    cmdTulosta = new forms::CommandButton(this, QStringLiteral("cmdTulosta"));
    cmdTulosta->setCaption(QStringLiteral("&Tulosta"));
    cmdSulje = new forms::CommandButton(this, QStringLiteral("cmdSulje"));
    cmdSulje->setCaption(QStringLiteral("&Sulje"));

    asettele();

    // Connected after the controls have been created and laid out, so no handler can run against a
    // control pointer that is not yet set.
    lst->Click.connect(this, &frmVirheLokinTarkastelu::lst_Click);
    hs->Change.connect(this, &frmVirheLokinTarkastelu::hs_Change);
    Command2->Click.connect(this, &frmVirheLokinTarkastelu::Command2_Click);
    Command4->Click.connect(this, &frmVirheLokinTarkastelu::Command4_Click);
    Command1->Click.connect(this, &frmVirheLokinTarkastelu::Command1_Click);
    cmdTulosta->Click.connect(this, &frmVirheLokinTarkastelu::cmdTulosta_Click);
    cmdSulje->Click.connect(this, &frmVirheLokinTarkastelu::cmdSulje_Click);
}

// The summaries on top, the entry below with its scroll bar beside it, the
// commands at the bottom. Text1 takes whatever room the window gives.
void frmVirheLokinTarkastelu::asettele()
{
    auto* ulko = new QVBoxLayout(client());
    ulko->setContentsMargins(10, 10, 10, 10);
    ulko->setSpacing(6);

    lst->setMinimumHeight(forms::pixels(1800));
    ulko->addWidget(lst);
    ulko->addWidget(lbl);

    auto* keski = new QHBoxLayout;
    keski->setSpacing(4);
    keski->addWidget(Text1, 1);
    keski->addWidget(hs);
    ulko->addLayout(keski, 3);

    auto* napit = new QHBoxLayout;
    napit->setSpacing(6);
    for (forms::CommandButton* b : {Command2, Command4, Command1, cmdTulosta, cmdSulje}) {
        b->setMinimumWidth(qMax(forms::pixels(1200), b->sizeHint().width() + 16));
        // The close button gets its minimum width here like the others but is added after the
        // stretch, which pushes it to the right edge.
        if (b != cmdSulje)
            napit->addWidget(b);
    }
    napit->addStretch(1);
    napit->addWidget(cmdSulje);
    ulko->addLayout(napit);

    resize(forms::pixels(10800), forms::pixels(7800));
}

void frmVirheLokinTarkastelu::Form_Load()
{
    // The path is fixed here for the life of the form; reading, deleting and the messages all use
    // m_polku.
    m_polku = fe_VirhelokinPolku();
    if (!vb::fileExists(m_polku)) {
        forms::MsgBox(QStringLiteral("Ei virhelokia "));
        Text1->setText(QStringLiteral("Virheloki ") + m_polku + QStringLiteral(" on tyhjä"));
        // With no log file the viewer stays open showing this text, and m_max remains 0. A file
        // without entries is handled in aloita, which asks for the window to be closed instead.
        return;
    }
    aloita();
}

void frmVirheLokinTarkastelu::Form_Activate()
{
    // Unloading in Form_Load would leave the caller's Show a dead form.
    if (m_suljeNaytettaessa) {
        // Cleared before the Unload, so another activation during the closing does not unload the
        // form a second time.
        m_suljeNaytettaessa = false;
        forms::Unload(this);
    }
}

void frmVirheLokinTarkastelu::aloita()
{
    const QList<QStringList> merkinnat = fe_VirhelokinMerkinnat(lueLoki(m_polku));
    m_max = int(merkinnat.size());
    if (m_max == 0) {
        forms::MsgBox(QStringLiteral("Ei virheitä virhelogissa !"));
        m_suljeNaytettaessa = true;
        return;
    }
    // Raising the maximum may set off hs_Change; the flag keeps that from showing an entry before
    // the list is ready.
    m_asetetaan = true;
    hs->setMax(m_max);
    m_asetetaan = false;
    // The list holds at most the 251 newest entries: 300 entries give 300 - 250 = 50, so rows run
    // from 300 down to 50, while 251 or fewer are all listed. Older entries can still be reached
    // with the scroll bar, whose range is the whole log.
    m_ensimmainen = m_max < 251 ? 1 : m_max - 250;

    // Comes before tiimalasi is made: NaytaVirhe has an hourglass of its own, whose end would
    // switch the pointer back before the list is filled.
    NaytaVirhe(m_max);

    Tiimalasi tiimalasi;
    lst->clear();
    // Newest first, so row 0 is entry m_max. lst_Click relies on this order.
    for (int m = m_max; m >= m_ensimmainen; --m)
        lst->addItem(fe_VirheenYhteenveto(merkinnat.at(m - 1)));
}

void frmVirheLokinTarkastelu::NaytaVirhe(int m)
{
    lbl->setCaption(QStringLiteral("Virhe ") + QString::number(m) + QStringLiteral(" / ") + QString::number(m_max));
    QString teksti;
    {
        Tiimalasi tiimalasi;
        const QList<QStringList> merkinnat = fe_VirhelokinMerkinnat(lueLoki(m_polku));
        // The log is read anew and may have shrunk since m_max was counted. A number beyond its
        // end then leaves the text empty instead of indexing past the list.
        if (m >= 1 && m <= merkinnat.size()) {
            // The line break goes before each line, so the shown text starts with an empty line.
            for (const QString& rivi : merkinnat.at(m - 1))
                teksti += CrLf + rivi;
        }
    }
    Text1->setText(teksti);
    // The scroll bar follows the entry shown, whichever way it was chosen.
    if (m >= hs->min() && m <= hs->max() && hs->value() != m) {
        m_asetetaan = true;
        hs->setValue(m);
        m_asetetaan = false;
    }
}

void frmVirheLokinTarkastelu::TaytaKaikki()
{
    // Goes through the whole log without stopping at m_ensimmainen, and leaves m_max and
    // m_ensimmainen as aloita set them.
    Tiimalasi tiimalasi;
    lst->clear();
    const QList<QStringList> merkinnat = fe_VirhelokinMerkinnat(lueLoki(m_polku));
    for (qsizetype m = merkinnat.size(); m >= 1; --m)
        lst->addItem(fe_VirheenYhteenveto(merkinnat.at(m - 1)));
}

void frmVirheLokinTarkastelu::lst_Click()
{
    // Turns the row into an entry number: with m_max 300, row 0 is entry 300 and row 2 is entry
    // 298. A negative index means no row is chosen.
    if (isLoaded() && lst->listIndex() >= 0)
        NaytaVirhe(m_max - lst->listIndex());
}

void frmVirheLokinTarkastelu::hs_Change()
{
    // Reacts to the user's moves of the bar; changes made by aloita and NaytaVirhe come with
    // m_asetetaan set and are skipped.
    if (!m_asetetaan)
        NaytaVirhe(hs->value());
}

void frmVirheLokinTarkastelu::Command2_Click()
{
    Tiimalasi tiimalasi;
    QString teksti = vb::appTitle() + QStringLiteral(", versio: ") + VersioPaiva + QStringLiteral(" (")
                   + vb::appPath() + vb::exeName() + QStringLiteral(")") + QStringLiteral("  Tulostettu: ")
                   + vb::CStr(vb::Variant::fromDate(vb::Date())) + QStringLiteral(", kello: ")
                   + vb::CStr(vb::Variant::fromDate(vb::Time()));
    const QList<QStringList> merkinnat = fe_VirhelokinMerkinnat(lueLoki(m_polku));
    // The lower bound is never negative: with 5 entries, 5 - 21 = -16 becomes 0 and the loop runs
    // from 5 to 1, so m - 1 stays a valid index.
    const int loppu = qMax(0, int(merkinnat.size()) - 21);
    for (int m = int(merkinnat.size()); m > loppu; --m)
        teksti += CrLf + fe_VirheenYhteenveto(merkinnat.at(m - 1));
    // The digest replaces the entry in Text1, so the copy and print buttons then take the digest.
    Text1->setText(teksti);
}

void frmVirheLokinTarkastelu::Command4_Click()
{
    if (forms::MsgBox(QStringLiteral("Poistetaanko virheloki"), forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("TYHJENNETÄÄN VIRHELOKI"))
        != forms::vbYes)
        return;
    vb::Kill(m_polku);
    forms::MsgBox(QStringLiteral("Virheloki ") + m_polku + QStringLiteral(" poistettu"), forms::vbInformation);
    // The list and the entry numbers describe the deleted file, so the viewer closes with it.
    forms::Unload(this);
}

void frmVirheLokinTarkastelu::Command1_Click()
{
    forms::clipboardClear();
    forms::clipboardSetText(Text1->text());
}

void frmVirheLokinTarkastelu::cmdTulosta_Click()
{
    printer::PrinterObject& p = printer::Printer();
    kasitellen([&] {
        p.Print(Text1->text());
        p.EndDoc();
    }, [&] {
        // A job broken half way is thrown away rather than left open.
        nielaise("the user is told of the first error", [&] {
            if (p.jobOpen())
                p.KillDoc();
        });
        forms::MsgBox(QStringLiteral("Tulostus ei onnistunut: ") + vb::Err().Description);
    });
}

void frmVirheLokinTarkastelu::cmdSulje_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
