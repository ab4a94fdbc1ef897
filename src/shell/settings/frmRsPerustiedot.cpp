/*
 * Builds the sales ledger settings window in code, fills it key by key and turns it back into the
 * lines of rsperus.oma. The boxes are the only store between load and save, so a value that should
 * survive OK needs a box, a read in Form_Load and a line in cmdOK_Click. Saving goes through the
 * write permission, the account numbers and the bank file paths in that order, and the file is
 * replaced after all of them. The template rows on the second tab share one numbering, 0 to 10,
 * between their boxes, their buttons and sovitusKentta.
 */
#include "shell/settings/frmRsPerustiedot.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/values/tunnisteet.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/rsperustiedot.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kolvek {

namespace {

// Goes with a number and the procedure's name into each suojattu call below, to tell which handler
// an error came from.
const QString Moduuli = QStringLiteral("frmRsPerustiedot");

// A full path of a bank program's reference-payment file, as an example.
const QString EsimerkkiPolku = QStringLiteral("/home/kayttaja/pankki/viitteet.ktl");

// The distance from one row to the next. On the first tab nine rows start at 300, so the last one
// stands at 300 + 8 * 405 = 3540.
constexpr int Rivivali = 405;
constexpr int Korkeus = KentanKorkeus;

// A path into the company folder is kept relative to it.
QString rivi(const QString& avain, const QString& arvo)
{
    // An empty box still gives a line: KORKOTILI without a value becomes "KORKOTILI = ", so the
    // key stays in the file. The spaces around the equals sign belong to the format.
    return avain + QStringLiteral(" = ") + (fe_OnRsPolkuasetus(avain) ? fe_YrityspolkuTallennettavaksi(arvo) : arvo);
}

// Looks for a separator of either kind and does not touch the disk. "viitteet.ktl" fails, while
// "pankki/viitteet.ktl" passes although it is relative and may not exist.
bool onKansio(const QString& polku)
{
    return polku.contains(u'/') || polku.contains(u'\\');
}

} // namespace

frmRsPerustiedot::frmRsPerustiedot() : Form(QStringLiteral("frmRsPerustiedot"))
{
    setCaption(QStringLiteral("Myyntireskontran perustiedot"));
    setClientSize(10080, 6660);

    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->move(120, 120, 9840, 5790);
    // The page numbers are used again outside the constructor: cmdOK_Click turns to page 2 to show
    // a rejected account number. Moving a page means changing that number too.
    SSTab1->setTabs(3);
    SSTab1->setTabCaption(0, QStringLiteral("Perustiedot"));
    SSTab1->setTabCaption(1, QStringLiteral("Tiedostot"));
    SSTab1->setTabCaption(2, QStringLiteral("KTL"));

    // "Perustiedot": a label and a box on each row.
    {
        QWidget* s = SSTab1->page(0);
        int y = 300;
        // Each call takes the current y and moves it on by one row, so the order of the calls is
        // the order on the screen. The name is plain ASCII, while the label has to be decoded as
        // UTF-8 for its ä and ö.
        auto perus = [&](const char* nimi, const char* teksti) {
            const QString n = QString::fromLatin1(nimi);
            SijoitettuSeloste(s, QStringLiteral("lbl") + n, QString::fromUtf8(teksti), 240, y, 4200);
            forms::TextBox* t = SijoitettuKentta(s, QStringLiteral("txt") + n, 4560, y, 2400);
            y += Rivivali;
            return t;
        };
        txtKasittelypaiva = perus("Kasittelypaiva", "Käsittelypäivä");
        txtKorkoprosentti = perus("Korkoprosentti", "Korkoprosentti");
        txtSuoritustenpaiva = perus("Suoritustenpaiva", "Suoritukset huomioitu tähän asti -päivä");
        txtPerintakulut = perus("Perintakulut", "Perintäkulut");
        txtPieninPerittava = perus("PieninPerittava", "Pienin perittävä summa (ilman korkoja)");
        txtMaksutili = perus("Maksutili", "Oletustili maksutiliksi");
        txtKassaAleTili = perus("KassaAleTili", "Kassa-alennukset kirjataan tilille");
        txtKorkotili = perus("Korkotili", "Korot kirjataan tilille");
        txtPerintakulutili = perus("Perintakulutili", "Perintäkulut kirjataan tilille");
        // Placed without the helper, so it takes no row. OK writes the whole file anew, and
        // without this hidden box the SUORTOSNOVAIHTUU value would be lost at the first save.
        txtSuorTosno = SijoitettuKentta(s, QStringLiteral("txtSuorTosno"), 7200, 300, 600);
        txtSuorTosno->setVisible(false);
    }

    // "Tiedostot": a template box with its two buttons on each row.
    {
        QWidget* s = SSTab1->page(1);
        int y = 300;
        int n = 0;
        // The counter n gives both buttons of a row their index, and it grows by one for each
        // call. The calls must therefore come in the order of the table in sovitusKentta, or a
        // button would work on another row's box.
        auto sovitus = [&](const char* nimi, const QString& teksti) {
            const QString nm = QString::fromLatin1(nimi);
            SijoitettuSeloste(s, QStringLiteral("lbl") + nm, teksti, 240, y, 2820);
            forms::TextBox* t = SijoitettuKentta(s, QStringLiteral("txt") + nm, 3120, y, 4140);
            forms::CommandButton* v = cmdValitse.create(n, s);
            v->setCaption(QStringLiteral("Valitse"));
            // The buttons are 30 taller than the box and start 15 above it, which centres them on
            // it.
            v->move(7350, y - 15, 1050, Korkeus + 30);
            forms::CommandButton* m = cmdMuokkaa.create(n, s);
            m->setCaption(QStringLiteral("Muokkaa"));
            m->move(8460, y - 15, 1110, Korkeus + 30);
            // The taller buttons need a longer step, 435. Eleven rows from 300 put the last one at
            // 300 + 10 * 435 = 4650.
            y += Rivivali + 30;
            ++n;
            return t;
        };
        txtMuistutusSovitus = sovitus("MuistutusSovitus", QStringLiteral("Maksumuistutuksen lom.sovitus"));
        // Holds the addresses of the members, not their values, because the members are given
        // their boxes in the loop below.
        forms::TextBox** perinta[8] = {&txtPerintateksti1, &txtPerintateksti2, &txtPerintateksti3,
                                       &txtPerintateksti4, &txtPerintateksti5, &txtPerintateksti6,
                                       &txtPerintateksti7, &txtPerintateksti8};
        for (int i = 0; i < 8; ++i) {
            // The local variable keeps the bytes alive while the helper reads them through
            // constData. The first pass, i = 0, makes txtPerintateksti1, whose buttons get index 1
            // because the reminder layout has already taken 0.
            const QByteArray nimi = "Perintateksti" + QByteArray::number(i + 1);
            *perinta[i] = sovitus(nimi.constData(),
                                  QString::number(i + 1) + QStringLiteral(". muistutuksen perintäteksti"));
        }
        // These two get indexes 9 and 10.
        txtTilioteSovitus = sovitus("TilioteSovitus", QStringLiteral("Tiliotteen lomakesovitus"));
        txtTilioteteksti = sovitus("Tilioteteksti", QStringLiteral("Tiliotteen teksti"));
    }

    // "KTL": the tolerances, the two choices, the cash-discount limit and
    // the five banks.
    {
        QWidget* s = SSTab1->page(2);
        SijoitettuSeloste(s, QStringLiteral("lblEraSalli"), QStringLiteral("Salli maksun myöhästyvän "), 240, 300, 2400);
        txtErapaivatoleranssi = SijoitettuKentta(s, QStringLiteral("txtErapaivatoleranssi"), 2700, 300, 600);
        SijoitettuSeloste(s, QStringLiteral("lblEraPaivaa"), QStringLiteral("päivää eräpäivästä"), 3390, 300, 2400);
        SijoitettuSeloste(s, QStringLiteral("lblKassaSalli"), QStringLiteral("Salli maksun myöhästyvän "), 240, 705, 2400);
        txtKassapaivatoleranssi = SijoitettuKentta(s, QStringLiteral("txtKassapaivatoleranssi"), 2700, 705, 600);
        SijoitettuSeloste(s, QStringLiteral("lblKassaPaivaa"), QStringLiteral("päivää kassapäivästä"), 3390, 705, 2400);

        Frame1 = new forms::Frame(s, QStringLiteral("Frame1"));
        Frame1->setCaption(QStringLiteral("Maksupäivänä pidetään"));
        Frame1->move(240, 1170, 4440, 690);
        // The two buttons have the frame as their parent, which makes them a group of their own: a
        // choice here leaves the interest choice in Frame2 alone. Form_Load relies on this and
        // sets just the chosen button of each pair.
        optKirjauspaivaa = new forms::OptionButton(Frame1, QStringLiteral("optKirjauspaivaa"));
        optKirjauspaivaa->setCaption(QStringLiteral("&kirjauspäivää"));
        optKirjauspaivaa->move(180, 300, 2010, 300);
        optMaksupaivaa = new forms::OptionButton(Frame1, QStringLiteral("optMaksupaivaa"));
        optMaksupaivaa->setCaption(QStringLiteral("&maksupäivää"));
        optMaksupaivaa->move(2280, 300, 2010, 300);

        Frame2 = new forms::Frame(s, QStringLiteral("Frame2"));
        Frame2->setCaption(QStringLiteral("Korko ehdotetaan perittäväksi"));
        Frame2->move(4860, 1170, 4680, 690);
        optKorkoEi = new forms::OptionButton(Frame2, QStringLiteral("optKorkoEi"));
        optKorkoEi->setCaption(QStringLiteral("&Ei"));
        optKorkoEi->move(180, 300, 1500, 300);
        optKorkoKylla = new forms::OptionButton(Frame2, QStringLiteral("optKorkoKylla"));
        optKorkoKylla->setCaption(QStringLiteral("K&yllä"));
        optKorkoKylla->move(1800, 300, 1500, 300);

        SijoitettuSeloste(s, QStringLiteral("lblRaja"),
                QStringLiteral("Hyväksy kassa-alennukseksi suoraan, jos erotus alle näistä suuremman:"), 240, 2010,
                9300);
        txtRajaEuro = SijoitettuKentta(s, QStringLiteral("txtRajaEuro"), 240, 2370, 900);
        SijoitettuSeloste(s, QStringLiteral("lblRajaEuro"), QStringLiteral("euroa tai"), 1230, 2370, 1200);
        txtRajaPros = SijoitettuKentta(s, QStringLiteral("txtRajaPros"), 2460, 2370, 900);
        SijoitettuSeloste(s, QStringLiteral("lblRajaPros"), QStringLiteral("prosenttia"), 3450, 2370, 1500);

        // The account box holds an IBAN in groups of four.
        const int x[4] = {240, 2190, 4650, 5580};
        // Each column ends 90 before the next one starts: 240 + 1860 = 2100, and the next stands
        // at 2190. The last ends at 5580 + 3960 = 9540, in line with the right edge of Frame2.
        const int leveys[4] = {1860, 2370, 840, 3960};
        SijoitettuSeloste(s, QStringLiteral("lblPankinNimi"), QStringLiteral("Pankin nimi"), x[0], 2880, leveys[0]);
        SijoitettuSeloste(s, QStringLiteral("lblTilinumero"), QStringLiteral("Tilinumero"), x[1], 2880, leveys[1]);
        SijoitettuSeloste(s, QStringLiteral("lblKpTili"), QStringLiteral("kp-tili"), x[2], 2880, leveys[2]);
        SijoitettuSeloste(s, QStringLiteral("lblTiedostonNimi"), QStringLiteral("Tiedoston nimi, esim. ") + EsimerkkiPolku,
                x[3], 2880, leveys[3]);
        // Index i is the bank's number in all four arrays and also in the keys of the file, so a
        // row of boxes is one bank. The rows run from 3240 to 3240 + 4 * 405 = 4860.
        for (int i = 0; i < 5; ++i) {
            const int y = 3240 + i * Rivivali;
            txtPankinNimi.create(i, s)->move(x[0], y, leveys[0], Korkeus);
            txtTilinumero.create(i, s)->move(x[1], y, leveys[1], Korkeus);
            txtKpTili.create(i, s)->move(x[2], y, leveys[2], Korkeus);
            txtOletushakemisto.create(i, s)->move(x[3], y, leveys[3], Korkeus);
        }
    }

    // The buttons and the file dialog belong to the form and not to a tab page, so OK and cancel
    // stay in view whichever tab is open.
    cmdOK = OKPainike(this);
    cmdOK->move(7200, 6090, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(8625, 6090, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdOK->Click.connect(this, &frmRsPerustiedot::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmRsPerustiedot::cmdPeruuta_Click);
    // Done after the rows are made, so that the arrays hold their eleven buttons. The index is
    // captured by value, and each button keeps its own number after the loop is over.
    cmdValitse.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdValitse_Click(i); }; });
    cmdMuokkaa.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdMuokkaa_Click(i); }; });
}

// Turns a row number into its box: 0 is the reminder layout, 1 to 8 the reminder texts, 9 the
// statement layout and 10 the statement text. The table is built anew at each call from the
// members, so it may be used once the constructor has made the boxes.
forms::TextBox* frmRsPerustiedot::sovitusKentta(int n) const
{
    forms::TextBox* const kentat[11] = {txtMuistutusSovitus, txtPerintateksti1, txtPerintateksti2,
                                        txtPerintateksti3,   txtPerintateksti4, txtPerintateksti5,
                                        txtPerintateksti6,   txtPerintateksti7, txtPerintateksti8,
                                        txtTilioteSovitus,   txtTilioteteksti};
    // Tested before the table is read: -1 or 11 raises an error instead of reading outside the
    // eleven entries.
    if (n < 0 || n > 10)
        vb::raise(340);
    return kentat[n];
}

void frmRsPerustiedot::Form_Load()
{
    suojattu(213, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // A file that cannot be read is told once, and OK keeps it.
        const Ikkunanluku luku(*this);
        // The keys contain Ä and Ö, so they are decoded as UTF-8. Each key must be spelled exactly
        // as in cmdOK_Click, or a saved value would not come back.
        const auto tieto = [](const char* avain) { return RsPerustieto(QString::fromUtf8(avain)); };
        txtKasittelypaiva->setText(tieto("KÄSITTELYPÄIVÄ"));
        txtKorkoprosentti->setText(tieto("KORKOPROSENTTI"));
        txtSuoritustenpaiva->setText(tieto("SUORITUSTENPÄIVÄ"));
        txtPerintakulut->setText(tieto("PERINTÄKULUT"));
        txtPieninPerittava->setText(tieto("PIENINPERITTÄVÄ"));
        txtMaksutili->setText(tieto("MAKSUTILI"));
        txtKassaAleTili->setText(tieto("KASSA-ALETILI"));
        txtKorkotili->setText(tieto("KORKOTILI"));
        txtPerintakulutili->setText(tieto("PERINTÄKULUTILI"));
        txtSuorTosno->setText(tieto("SUORTOSNOVAIHTUU"));
        txtMuistutusSovitus->setText(tieto("MAKSUMUISTUTUS"));
        // The same number picks the key and the box: PERINTÄTEKSTI1 goes to box 1. Box 0 is the
        // reminder layout, which was filled above from its own key.
        for (int i = 1; i <= 8; ++i)
            sovitusKentta(i)->setText(RsPerustieto(QStringLiteral("PERINTÄTEKSTI") + QString::number(i)));
        txtTilioteSovitus->setText(tieto("TILIOTE"));
        txtTilioteteksti->setText(tieto("TILIOTETEKSTI"));
        txtRajaEuro->setText(tieto("RAJAEURO"));
        txtRajaPros->setText(tieto("RAJAPROS"));
        // The number the stored text begins with; "0" for none.
        txtErapaivatoleranssi->setText(vb::CStr(vb::Val(tieto("ERÄPÄIVÄTOLERANSSI"))));
        // OK saves the text of the box, so a stored "5 pv" is shown as 5 and is written back as 5.
        // The same goes for the due date tolerance above.
        txtKassapaivatoleranssi->setText(vb::CStr(vb::Val(tieto("KASSAPÄIVÄTOLERANSSI"))));
        // Only the exact text "kyllä" selects the payment day. A missing key, an empty value or
        // "Kyllä" selects the booking day, and the next OK then writes "ei". The interest choice
        // below works the same way.
        if (tieto("PÄIVÄNÄMAKSUPÄIVÄ") == QStringLiteral("kyllä"))
            optMaksupaivaa->setValue(true);
        else
            optKirjauspaivaa->setValue(true);
        if (tieto("KORKOPERITÄÄN") == QStringLiteral("kyllä"))
            optKorkoKylla->setValue(true);
        else
            optKorkoEi->setValue(true);
        // Banks are numbered from 0 in the file, unlike the reminder texts: the keys run from
        // PANKINNIMI0 to PANKINNIMI4.
        for (int i = 0; i <= 4; ++i) {
            txtPankinNimi(i)->setText(RsPankkitieto(i, QStringLiteral("PANKINNIMI")));
            txtTilinumero(i)->setText(RsPankkitieto(i, QStringLiteral("TILINUMERO")));
            txtKpTili(i)->setText(RsPankkitieto(i, QStringLiteral("KP-TILI")));
            txtOletushakemisto(i)->setText(RsPankkitieto(i, QStringLiteral("OLETUSHAKEMISTO")));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmRsPerustiedot::cmdOK_Click()
{
    // Every return before the write leaves the file untouched. A folder or file that may not be
    // written closes the window, while a rejected account number or path keeps it open for
    // correction.
    suojattu(211, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // A company folder the program may not write in keeps the file it
        // has, and so does another user's file this user may not write:
        // told, and the window closes so that the ledger opens (the
        // launcher has no cancel button for another way out).
        QString esto;
        // The isDir test comes first, so a folder that does not exist is not reported as one
        // without write permission. The owner of the file is asked about only when the folder
        // itself has not stopped the save.
        if (QFileInfo(YritysKansio).isDir() && !fe_KansioKirjoitettavissa(YritysKansio))
            esto = QStringLiteral("Kansioon ") + QDir::cleanPath(YritysKansio)
                   + QStringLiteral(" ei ole kirjoitusoikeutta. Myyntireskontran perustietoja ei "
                                    "tallennettu: reskontra käyttää aiempia perustietoja.");
        else if (const QString toisen = fe_ToisenKayttajanEsto(YritysKansio + QStringLiteral("rsperus.oma"));
                 !toisen.isEmpty())
            esto = toisen + QStringLiteral("\n\nMyyntireskontran perustietoja ei tallennettu: reskontra käyttää "
                                           "tiedoston perustietoja.");
        // Comes before the checks of the boxes, so that nobody is asked to correct values that
        // would not be saved anyway. The mouse pointer is put back before the message waits for an
        // answer.
        if (!esto.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(esto, forms::vbExclamation);
            forms::Unload(this);
            return;
        }
        for (int i = 0; i <= 4; ++i) {
            // A Finnish IBAN is kept in the domestic form the bank's files
            // carry, so that their payments find the bank's account.
            const QString kotimainen = fe_KotimainenTilinumero(txtTilinumero(i)->text());
            // The box is set only when the conversion changed something. The domestic form stays
            // in the box even if a later check stops the save, and it is this text that goes into
            // the file.
            if (kotimainen != txtTilinumero(i)->text())
                txtTilinumero(i)->setText(kotimainen);
            // Trimmed for the check and the message only. An empty number means that the row has
            // no bank and needs no question.
            const QString tili = kotimainen.trimmed();
            if (tili.isEmpty() || fe_TarkistaTili(tili))
                continue;
            // "No" is the default button, so a plain Enter does not accept a doubtful number.
            // "Yes" keeps the number as it is and goes on to the next bank, so several bad numbers
            // bring several questions.
            const int vastaus = forms::MsgBox(
                QStringLiteral("Tilinumero '") + tili + QStringLiteral("' ei ole muunnettavissa konekieliseen muotoon. ")
                    + QStringLiteral("KTL-tiedoston luku ei nyt osaisi sen perusteella hakea kp-tiliä. ")
                    + QStringLiteral("Syötä tilinumero väliviivallisessa muodossa, esim. 101710-122, ")
                    + QStringLiteral("tai suomalaisena IBAN-tilinumerona, esim. FI21 1234 5600 0007 85")
                    + QStringLiteral("\n\nHyväksytäänko silti?"),
                forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Tilinumero ei kelpaa"));
            // The tab is turned before the focus is set, because a box on a page that is not
            // showing cannot take it.
            if (vastaus == forms::vbNo) {
                SSTab1->setTab(2);
                txtTilinumero(i)->setFocus();
                return;
            }
        }
        // An empty file name is allowed. The first bare name, for instance "viitteet.ktl", stops
        // the save with one message, whichever bank it belongs to.
        for (int i = 0; i <= 4; ++i) {
            const QString tiedosto = txtOletushakemisto(i)->text().trimmed();
            if (!tiedosto.isEmpty() && !onKansio(tiedosto)) {
                forms::MsgBox(QStringLiteral("Anna KTL-välilehdellä oleviin pankkien tiedostonimiin koko hakemistopolku "
                                             "ja tiedostonnimi, esimerkiksi ")
                              + EsimerkkiPolku);
                return;
            }
        }

        // The order here is the order of the lines in the file, 47 in all: 11 here, 8 reminder
        // texts, 8 more settings and 4 for each of the 5 banks. A key that is missing from this
        // list disappears from the file at OK.
        QStringList rivit{
            rivi(QStringLiteral("KÄSITTELYPÄIVÄ"), txtKasittelypaiva->text()),
            rivi(QStringLiteral("KORKOPROSENTTI"), txtKorkoprosentti->text()),
            rivi(QStringLiteral("SUORITUSTENPÄIVÄ"), txtSuoritustenpaiva->text()),
            rivi(QStringLiteral("PERINTÄKULUT"), txtPerintakulut->text()),
            rivi(QStringLiteral("PIENINPERITTÄVÄ"), txtPieninPerittava->text()),
            rivi(QStringLiteral("MAKSUTILI"), txtMaksutili->text()),
            rivi(QStringLiteral("KASSA-ALETILI"), txtKassaAleTili->text()),
            rivi(QStringLiteral("KORKOTILI"), txtKorkotili->text()),
            rivi(QStringLiteral("PERINTÄKULUTILI"), txtPerintakulutili->text()),
            rivi(QStringLiteral("SUORTOSNOVAIHTUU"), txtSuorTosno->text()),
            rivi(QStringLiteral("MAKSUMUISTUTUS"), txtMuistutusSovitus->text()),
        };
        // Starts from 1, since box 0 has already been written as MAKSUMUISTUTUS.
        for (int i = 1; i <= 8; ++i)
            rivit << rivi(QStringLiteral("PERINTÄTEKSTI") + QString::number(i), sovitusKentta(i)->text());
        rivit << rivi(QStringLiteral("TILIOTE"), txtTilioteSovitus->text())
              << rivi(QStringLiteral("TILIOTETEKSTI"), txtTilioteteksti->text())
              << rivi(QStringLiteral("RAJAEURO"), txtRajaEuro->text())
              << rivi(QStringLiteral("RAJAPROS"), txtRajaPros->text())
              << rivi(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"),
                      optMaksupaivaa->value() ? QStringLiteral("kyllä") : QStringLiteral("ei"))
              << rivi(QStringLiteral("ERÄPÄIVÄTOLERANSSI"), txtErapaivatoleranssi->text())
              << rivi(QStringLiteral("KASSAPÄIVÄTOLERANSSI"), txtKassapaivatoleranssi->text())
              << rivi(QStringLiteral("KORKOPERITÄÄN"),
                      optKorkoKylla->value() ? QStringLiteral("kyllä") : QStringLiteral("ei"));
        // The number goes straight after the key name, TILINUMERO0 for the first row. Form_Load
        // asks for the same name and number through RsPankkitieto.
        for (int i = 0; i <= 4; ++i) {
            const QString n = QString::number(i);
            rivit << rivi(QStringLiteral("PANKINNIMI") + n, txtPankinNimi(i)->text())
                  << rivi(QStringLiteral("TILINUMERO") + n, txtTilinumero(i)->text())
                  << rivi(QStringLiteral("KP-TILI") + n, txtKpTili(i)->text())
                  << rivi(QStringLiteral("OLETUSHAKEMISTO") + n, txtOletushakemisto(i)->text());
        }
        // A new file renamed into place: a failed write keeps the old one.
        KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("rsperus.oma"), rivit);
        // Comes last, so an error raised by the write skips it and the window stays open with what
        // was typed.
        forms::Unload(this);
    });
}

void frmRsPerustiedot::cmdPeruuta_Click()
{
    // Nothing is asked or saved. Account numbers that an interrupted OK converted in the boxes go
    // away with the window.
    suojattu(212, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void frmRsPerustiedot::cmdValitse_Click(int index)
{
    suojattu(4019, Moduuli, "cmdValitse_Click", OsoitinPalautetaan, [this, index] {
        QString otsikko;
        // Follows the numbering of sovitusKentta, so that index 2 gives "Valitse 2. muistutuksen
        // perintäteksti". The last branch is left for 10.
        if (index == 0)
            otsikko = QStringLiteral("Valitse maksumuistutuksen lomakesovitus");
        else if (index <= 8)
            otsikko = QStringLiteral("Valitse ") + QString::number(index) + QStringLiteral(". muistutuksen perintäteksti");
        else if (index == 9)
            otsikko = QStringLiteral("Valitse tiliotteen lomakesovitus");
        else
            otsikko = QStringLiteral("Valitse tiliotteen teksti");
        // Gets the box itself and not just its text, with the company folder and the title for the
        // dialog.
        se_ValitseSovitus(*CommonDialog1, *sovitusKentta(index), YritysKansio, otsikko);
    });
}

void frmRsPerustiedot::cmdMuokkaa_Click(int index)
{
    // Takes the path from the box and not from the file, so a template that was just chosen can be
    // edited before OK has saved the choice.
    suojattu(4018, Moduuli, "cmdMuokkaa_Click", OsoitinPalautetaan,
             [this, index] { se_MuokkaaSovitusDialoginPaalla(*window(), sovitusKentta(index)->text()); });
}

} // namespace kolvek
