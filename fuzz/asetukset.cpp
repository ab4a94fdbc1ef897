// The settings and dialog-state files: read, written and read back.
// The input is a settings file (read in the encoding its bytes show);
// its first two lines also give a key and a value (reduced to printable
// ANSI text). The file must read as the runtime reads it, or, as the
// program's own, as 1252 whole, and then only when a letter stands right
// before a dialog's break "¿" in it. Keys of the file are read; the key is
// written and must read back as the value, other keys unchanged, whatever
// letters the file holds, unless the write was refused in words; the
// one-value file must read back what was written. The same input as a
// dialog's state file is applied to a dialog, whose state is then saved and
// applied again: saving a second time must give the same file.

#include "tuki.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"

#include <QApplication>
#include <QStringList>

#include <optional>

using namespace sumeistus;

namespace {

// A dialog with one control of every kind the state files know.
class frmHakuehdot : public forms::Form {
public:
    forms::Timer* Timer1;
    forms::TextBox* txtNimi;
    forms::TextBox* txtMuistio;
    forms::Frame* fraHaku;
    forms::ControlArray<forms::OptionButton> optHaeViivakoodia{"optHaeViivakoodia"};
    forms::CheckBox* chkLeikeP;
    forms::ComboBox* cboLaji;
    forms::ComboBox* cboVapaa;
    forms::ListBox* lstKentta;
    forms::ComboBox* listKuusta;
    forms::ComboBox* listKuuhun;
    forms::MaskedEdit* mebSumma;
    forms::Label* Label1;
    forms::CommandButton* cmdOK;

    frmHakuehdot() : Form(QStringLiteral("frmHakuehdot"))
    {
        Timer1 = new forms::Timer(this, "Timer1");
        txtNimi = new forms::TextBox(this, "txtNimi");
        txtNimi->setText("Oy Nimi");
        txtNimi->setTag("nimi");
        txtMuistio = new forms::TextBox(this, "txtMuistio");
        txtMuistio->setMultiLine(true);
        fraHaku = new forms::Frame(this, "fraHaku");
        for (int i = 0; i < 3; ++i)
            optHaeViivakoodia.create(i, fraHaku);
        optHaeViivakoodia(0)->setValue(true);
        chkLeikeP = new forms::CheckBox(this, "chkLeikeP");
        cboLaji = new forms::ComboBox(this, "cboLaji");
        cboLaji->setStyle(forms::ComboBox::vbComboDropdownList);
        for (const char* s : {"Lasku", "Kuitti", "Hyvitys", "kuitti"})
            cboLaji->addItem(s);
        cboLaji->setListIndex(0);
        cboVapaa = new forms::ComboBox(this, "cboVapaa");
        cboVapaa->addItem("Yksi");
        lstKentta = new forms::ListBox(this, "lstKentta");
        for (const char* s : {"Nimi", "Osoite", "Puhelin"})
            lstKentta->addItem(s);
        listKuusta = new forms::ComboBox(this, "listKuusta");
        listKuuhun = new forms::ComboBox(this, "listKuuhun");
        for (forms::ComboBox* c : {listKuusta, listKuuhun}) {
            c->setStyle(forms::ComboBox::vbComboDropdownList);
            for (const char* s : {"1/2007", "2/2007", "1/2007"})
                c->addItem(s);
        }
        mebSumma = new forms::MaskedEdit(this, "mebSumma");
        Label1 = new forms::Label(this, "Label1");
        Label1->setCaption("Nimi:");
        cmdOK = new forms::CommandButton(this, "cmdOK");
    }
};

// Printable ANSI text that survives the file as it is: the line without
// control characters and without characters code page 1252 lacks.
QString tulostettava(const QString& s)
{
    QString out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff))
            out += c;
    }
    return out;
}

QByteArray sisalto(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's text as the readers take it; none when its byte-order mark
// names an encoding its bytes are no text in, which the readers refuse.
// The settings reader refuses a database and a file with a NUL, though the
// runtime would read them: those are no settings text.
std::optional<QString> tekstina(const QByteArray& b)
{
    if (b.startsWith(QByteArray("SQLite format 3\0", 16)))
        return std::nullopt;
    try {
        QString t = vb::decodeDetected(b);
        if (t.contains(QChar(0)))
            return std::nullopt;
        return t;
    } catch (const vb::NotTextError&) {
        return std::nullopt;
    }
}

// Keys of the file as the readers see them: the text before each " = ".
QStringList avaimet(const QString& polku)
{
    QStringList out;
    QStringList luetut;
    if (!hiljaa([&] { luetut = kolvek::fe_AsetustiedostonRivit(polku); }))
        return out;
    for (const QString& rivi : luetut) {
        const qsizetype i = rivi.indexOf(QLatin1String(" = "));
        if (i >= 0 && out.size() < 20)
            out << rivi.left(i);
    }
    return out;
}

// The lines of a text, a DOS end mark dropped, as the readers split them.
QStringList rivit(QString teksti)
{
    if (teksti.endsWith(u'\x1A'))
        teksti.chop(1);
    return vb::splitLines(teksti);
}

// Whether a letter from "À" on stands right before a "¿" in the text.
bool kirjainEnnenKatkoa(const QString& teksti)
{
    for (qsizetype i = 0; i + 1 < teksti.size(); ++i) {
        const char16_t c = teksti[i].unicode();
        if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7 && teksti[i + 1] == u'\u00bf')
            return true;
    }
    return false;
}

// The readers take the file as the runtime does, or as 1252 whole when it
// is the program's own, marked by a letter before a dialog's break.
void lukusaanto(const QString& polku)
{
    const QByteArray b = sisalto(polku);
    const std::optional<QString> havaittu = tekstina(b);
    if (!havaittu)
        return;
    QStringList luetut;
    if (!hiljaa([&] { luetut = kolvek::fe_AsetustiedostonRivit(polku); }))
        loydos(QStringLiteral("a file the runtime reads was refused by the settings reader"));
    if (luetut == rivit(*havaittu))
        return;
    const QString ansina = vb::decode(b, vb::CodePage::Ansi1252);
    if (luetut != rivit(ansina))
        loydos(QStringLiteral("a settings file read neither as the runtime reads it nor as 1252"));
    if (!kirjainEnnenKatkoa(ansina))
        loydos(QStringLiteral("a settings file without a letter before a break read as 1252"));
}

// Reports made since it was last set to none; a refusal in words is one.
int raportteja = 0;

void asetustiedosto(const QString& polku, const uint8_t* data, size_t size, const QString& avain,
                    const QString& arvo)
{
    kirjoita(polku, data, size);
    lukusaanto(polku);
    (void)kolvek::fe_LueYksiRivi(polku);
    const QStringList muut = avaimet(polku);
    QStringList ennen;
    for (const QString& a : muut)
        ennen << kolvek::fe_LueIni(polku, QString(), a);
    (void)kolvek::fe_LueIniHiljaa(polku, QString(), avain);

    // Whatever the file holds, the writer writes what reads back, or
    // refuses in words (a control character beside a letter 1252 lacks). A
    // file that cannot be read (no text of its mark) is told once and kept
    // as it is: its other keys would be lost.
    const bool luettava = hiljaa([&] { (void)kolvek::fe_AsetustiedostonRivit(polku); });
    const QByteArray ennenKirjoitusta = sisalto(polku);
    raportteja = 0;
    kolvek::se_IniKirjoita(polku, QString(), avain, arvo);
    if (!luettava && sisalto(polku) != ennenKirjoitusta)
        loydos(QStringLiteral("a settings file that cannot be read was written over by key \"%1\"").arg(avain));
    const bool kirjoitettu = raportteja == 0 && luettava;
    const QString luettu = kolvek::fe_LueIni(polku, QString(), avain);
    if (kirjoitettu && luettu != vb::Trim(arvo))
        loydos(QStringLiteral("key \"%1\" written as \"%2\" reads back \"%3\"").arg(avain, arvo, luettu));
    // Keys whose lines the written one does not match keep their values.
    const QString etuliite = vb::LCase(vb::Trim(avain) + QStringLiteral(" = "));
    for (int i = 0; kirjoitettu && i < muut.size(); ++i) {
        const QString oma = vb::LCase(vb::Trim(muut[i]) + QStringLiteral(" = "));
        if (oma.startsWith(etuliite) || etuliite.startsWith(oma))
            continue;
        const QString nyt = kolvek::fe_LueIni(polku, QString(), muut[i]);
        if (nyt != ennen[i])
            loydos(QStringLiteral("writing key \"%1\" changed key \"%2\" from \"%3\" to \"%4\"")
                       .arg(avain, muut[i], ennen[i], nyt));
    }

    raportteja = 0;
    kolvek::se_KirjoitaYksiRivi(polku, arvo);
    const QString yksi = kolvek::fe_LueYksiRivi(polku);
    if (raportteja == 0 && yksi != arvo)
        loydos(QStringLiteral("one-value file written as \"%1\" reads back \"%2\"").arg(arvo, yksi));
    kolvek::se_LisaaYksiRivi(polku, arvo);
    QStringList lisatyt;
    if (raportteja == 0 && (!hiljaa([&] { lisatyt = kolvek::fe_AsetustiedostonRivit(polku); }) ||
                            lisatyt != QStringList({arvo, arvo})))
        loydos(QStringLiteral("a line appended to \"%1\" does not read back").arg(arvo));
}

void dialogitila(const QString& polku, const uint8_t* data, size_t size)
{
    kirjoita(polku, data, size);
    const QString toinen = polku + QStringLiteral(".2");
    const QString kolmas = polku + QStringLiteral(".3");
    {
        frmHakuehdot lomake;
        kolvek::se_LueOletustekstit(polku, lomake);
        kolvek::se_LueTaustavarit(polku, lomake);
        kolvek::se_LueKuukausivalinnat(polku, lomake);
        kolvek::se_LueTekstitTagienMukaan(polku, lomake);
        kolvek::se_TallennaOletustekstit(toinen, lomake);
    }
    {
        frmHakuehdot lomake;
        kolvek::se_LueOletustekstit(toinen, lomake);
        kolvek::se_TallennaOletustekstit(kolmas, lomake);
        kolvek::se_TallennaFormiArvoina(kolmas + QStringLiteral("a"), lomake);
        kolvek::se_TallennaTaustavarit(kolmas + QStringLiteral("b"), lomake);
        kolvek::se_TallennaKuukausivalinnat(kolmas + QStringLiteral("c"), lomake);
        kolvek::se_TallennaTagienMukaan(kolmas + QStringLiteral("d"), lomake);
        kolvek::se_TallennaTekstitTagienMukaan(kolmas + QStringLiteral("e"), lomake);
    }
    const QByteArray b = sisalto(toinen);
    const QByteArray c = sisalto(kolmas);
    if (b != c)
        loydos(QStringLiteral("a dialog's state saved, applied and saved again differs:\n%1\n---\n%2")
                   .arg(QString::fromLatin1(b), QString::fromLatin1(c)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    // Reports and boxes are the routines' normal answer to a bad file.
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti&) { ++raportteja; });
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList rivit = vb::splitLines(QString::fromLatin1(reinterpret_cast<const char*>(data),
                                                                 qsizetype(std::min<size_t>(size, 400))));
    const QString avain = tulostettava(rivit.value(0));
    const QString arvo = tulostettava(rivit.value(1));

    asetustiedosto(kansio() + QStringLiteral("asetus.oma"), data, size, avain, arvo);
    dialogitila(kansio() + QStringLiteral("tila.oma"), data, size);

    forms::seams::reset();
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    return 0;
}
