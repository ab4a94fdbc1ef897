/*
 * Builds the condition dialog in its constructor, fills its lists and stored texts when it loads,
 * and turns list items dropped on a box into one line of SQL. A run saves the dialog's state,
 * hides the window, checks the chosen box and hands its text to RajausSQL, which changes the set.
 * KortistoRs must be open before the form loads, because the field list comes from it.
 */
#include "registers/filtered/frmRajausSQL.h"

#include "platform/forms/dragdrop.h"
#include "platform/jet/recordset.h"
#include "registers/filtered/rajaus.h"
#include "registers/filtered/rajausehto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

constexpr int Rivivali = 345;
constexpr int Ylareuna = 120;

} // namespace

// Worked out from the globals at each call, so a text is read back from the file it was saved to
// only while the mode and the company folder are the same. Any mode but "tuote" uses sqlasiak.oma.
QString fe_RajausSQLTiedosto()
{
    return YritysKansio
        + (KortistoTila == QLatin1String("tuote") ? QStringLiteral("sqltuote.oma") : QStringLiteral("sqlasiak.oma"));
}

frmRajausSQL::frmRajausSQL() : Form(QStringLiteral("frmRajausSQL"))
{
    setCaption(QStringLiteral("Valitse osajoukko"));
    // 30 rows of 345 and two margins of 120 make 10590; the last row starts at 120 + 29 * 345 =
    // 10125 and ends at 10440.
    setClientSize(11400, Ylareuna * 2 + Ehtoja * Rivivali);
    for (int i = 0; i < Ehtoja; ++i) {
        const int y = Ylareuna + i * Rivivali;
        forms::Label* l = lblRajaus.create(i, this);
        l->setCaption(QStringLiteral("Rajaus %1:").arg(i + 1));
        l->move(120, y + 45, 960, 255);
        forms::TextBox* t = txtSQL.create(i, this);
        t->move(1110, y, 6000, 315);
        forms::CommandButton* b = cmdSuorita.create(i, this);
        b->setCaption(i == 0 ? QStringLiteral("&Suorita 1") : QStringLiteral("Suorita %1").arg(i + 1));
        b->move(7200, y, 1200, 315);
    }
    // Puts the list 270 below the top of its label and hands both back through the member
    // references. The tops passed below depend on the list heights: the first list ends at 120 +
    // 270 + 3900 = 4290, so the next label can start at 4440.
    const auto lista = [this](forms::Label*& seloste, forms::ListBox*& l, const char* selosteNimi, const char* nimi,
                              const QString& teksti, int y, int korkeus) {
        seloste = new forms::Label(this, QString::fromLatin1(selosteNimi));
        seloste->setCaption(teksti);
        seloste->move(8580, y, 2700, 255);
        l = new forms::ListBox(this, QString::fromLatin1(nimi));
        l->move(8580, y + 270, 2700, korkeus);
        // A left press without Shift starts dragging the list.
        l->setDragMode(forms::vbAutomatic);
    };
    lista(lblKentta, lstKentta, "lblKentta", "lstKentta", QStringLiteral("&Kenttä:"), Ylareuna, 3900);
    lista(lblOperaattori, lstOperaattori, "lblOperaattori", "lstOperaattori", QStringLiteral("&Ehto"), 4440, 1800);
    lista(lblConcat, lstConcat, "lblConcat", "lstConcat", QStringLiteral("&Yhdistä"), 6660, 1400);
    fraToimintatapa = new forms::Frame(this, QStringLiteral("fraToimintatapa"));
    fraToimintatapa->setCaption(QStringLiteral("Toimintatapa"));
    fraToimintatapa->move(8580, 8520, 2700, 900);
    optAseta = new forms::OptionButton(fraToimintatapa, QStringLiteral("optAseta"));
    optAseta->setCaption(QStringLiteral("&Aseta ainoaksi"));
    optAseta->move(120, 260, 2460, 270);
    optLiita = new forms::OptionButton(fraToimintatapa, QStringLiteral("optLiita"));
    optLiita->setCaption(QStringLiteral("&Liitä jatkoksi"));
    optLiita->move(120, 560, 2460, 270);
    optLiita->setChecked(true);
    cmdTallenna = new forms::CommandButton(this, QStringLiteral("cmdTallenna"));
    cmdTallenna->setCaption(QStringLiteral("&Tallenna"));
    cmdTallenna->move(8580, 9600, 1290, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(9990, 9600, 1290, 420);

    cmdSuorita.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdSuorita_Click(i); }; });
    txtSQL.onEach([this](forms::TextBox& t, int i) {
        t.DragDrop += [this, i](forms::Control* source, double, double) { txtSQL_DragDrop(i, source); };
    });
    cmdTallenna->Click.connect(this, &frmRajausSQL::cmdTallenna_Click);
    cmdPeruuta->Click.connect(this, &frmRajausSQL::cmdPeruuta_Click);
}

void frmRajausSQL::Form_Load()
{
    suojattu(43, "frmRajausSQL", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        const jet::Fields kentat = KortistoRs.Fields();
        // Brackets let a field name with a blank in it go into a condition as it stands.
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentta->addItem(QLatin1Char('[') + kentat.Item(i).Name() + QLatin1Char(']'));
        // The search word is typed between the two asterisks, Jet's wildcards: LIKE '*oy*' finds
        // it anywhere in the field.
        for (const char* o : {"=", "LIKE '**'", ">", ">=", "<", "<=", "<>"})
            lstOperaattori->addItem(QString::fromLatin1(o));
        for (const char* o : {"AND", "OR", "AND NOT", "OR NOT", "NOT"})
            lstConcat->addItem(QString::fromLatin1(o));
        se_LueOletustekstit(fe_RajausSQLTiedosto(), *this);
    });
}

void frmRajausSQL::Form_Activate()
{
    suojattu(85, "frmRajausSQL", "Form_Activate", OsoitinPalautetaan, [this] {
        setHelpContextId(KortistoTila == QLatin1String("tuote") ? 52 : 37);
    });
}

void frmRajausSQL::cmdSuorita_Click(int index)
{
    suojattu(83, "frmRajausSQL", "cmdSuorita_Click", OsoitinPalautetaan, [this, index] {
        // Saved first, so that a condition refused below is still in the file for correction.
        se_TallennaOletustekstit(fe_RajausSQLTiedosto(), *this);
        const QString ehto = txtSQL(index)->text();
        // RajausSQL appends only on exactly -1; a plain 1 would empty the set first.
        const int liita = optLiita->value() ? -1 : 0;
        Hide();
        // The user's own SQL runs as typed, but only as the WHERE of the
        // one statement: a text that would end it is refused before the
        // set is emptied.
        se_TarkistaRajausehto(ehto);
        RajausSQL(ehto, liita);
    });
}

void frmRajausSQL::cmdTallenna_Click()
{
    suojattu(83, "frmRajausSQL", "cmdTallenna_Click", OsoitinPalautetaan,
             [this] { se_TallennaOletustekstit(fe_RajausSQLTiedosto(), *this); });
}

// The window is not unloaded, so edited texts stay in the boxes though they have not been written
// to the file.
void frmRajausSQL::cmdPeruuta_Click()
{
    suojattu(84, "frmRajausSQL", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { Hide(); });
}

// Takes drops from the three lists only and ignores the drop position: the item goes to the end,
// after one blank. [Nimi] dropped on an empty box and then = gives "[Nimi] ="; a box holding just
// blanks is replaced.
void frmRajausSQL::txtSQL_DragDrop(int index, forms::Control* source)
{
    forms::ListBox* lista = nullptr;
    for (forms::ListBox* l : {lstKentta, lstOperaattori, lstConcat}) {
        if (source == l)
            lista = l;
    }
    if (!lista)
        return;
    forms::TextBox* laatikko = txtSQL(index);
    if (laatikko->text().trimmed().isEmpty())
        laatikko->setText(lista->text());
    else
        laatikko->setText(laatikko->text() + QLatin1Char(' ') + lista->text());
}

} // namespace kolvek
