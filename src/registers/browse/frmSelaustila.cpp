#include "registers/browse/frmSelaustila.h"

#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/alvkannat.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/maksuehdot.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/values/valuutta.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmSelaustila";

// The card's layout in twips: label 0 and box 0 where the design has them,
// each next pair 400 lower, 16 pairs to a column.
constexpr int Ylareuna = 120;
constexpr int Rivivali = 400;
constexpr int Sarakkeessa = 16;
constexpr int OtsakeVasen = 120;
constexpr int OtsakeLeveys = 1700;
constexpr int OtsakeKorkeus = 285;
constexpr int LaatikkoVasen = 1860;
constexpr int LaatikkoLeveys = 2400;
constexpr int LaatikkoKorkeus = 315;
constexpr int PainikeLeveys = 1100;
constexpr int PainikeKorkeus = 375;
// The gap before the second column and the wider one before the third.
constexpr int ToinenVali = 400;
constexpr int KolmasVali = 800;

bool asiakastila()
{
    return KortistoTila == QLatin1String("asiakas");
}

bool desimaalinappain(int nappain)
{
    return nappain == forms::vbKeyDecimal || nappain == forms::vbKeyComma || nappain == forms::vbKeyPeriod;
}

// A name ending in "mk" carries the company's unit word instead.
QString otsikkoYksikolla(const QString& kentta)
{
    if (kentta.endsWith(QLatin1String("mk"), Qt::CaseInsensitive))
        return kentta.left(kentta.size() - 2) + fe_Rahayksikko();
    return kentta;
}

// The window-position file of the phase; none outside the two registers.
QString ikkunapaikat()
{
    if (Tyovaihe == QLatin1String("ak"))
        return QStringLiteral("akmdikk.oma");
    if (Tyovaihe == QLatin1String("tk"))
        return QStringLiteral("tkmdikk.oma");
    return {};
}

void jarjestaIkkunat(int tapa)
{
    if (forms::MdiForm* paa = forms::MdiForm::current())
        paa->Arrange(tapa);
}

} // namespace

frmSelaustila::frmSelaustila() : Form(QStringLiteral("frmSelaustila"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Selaustila"));
    setClientSize(LaatikkoVasen + LaatikkoLeveys + 240, 2000);
    datKortisto = new forms::DataControl(this, QStringLiteral("datKortisto"));
    forms::Label* otsake = Label1.create(0, this);
    otsake->move(OtsakeVasen, Ylareuna + 30, OtsakeLeveys, OtsakeKorkeus);
    forms::TextBox* laatikko = Text1.create(0, this);
    laatikko->move(LaatikkoVasen, Ylareuna, LaatikkoLeveys, LaatikkoKorkeus);
    cmdLisaa = new forms::CommandButton(this, QStringLiteral("cmdLisaa"));
    cmdLisaa->setCaption(QStringLiteral("&Lisää"));
    cmdPaivita = new forms::CommandButton(this, QStringLiteral("cmdPaivita"));
    cmdPaivita->setCaption(QStringLiteral("Päi&vitä"));
    cmdPaivita->setEnabled(false);
    cmdPoista = new forms::CommandButton(this, QStringLiteral("cmdPoista"));
    cmdPoista->setCaption(QStringLiteral("P&oista"));
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setVisible(false);
    cmdSoita = new forms::CommandButton(this, QStringLiteral("cmdSoita"));
    cmdSoita->setCaption(QStringLiteral("&Soita"));
    cmdSoita->setVisible(false);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    sijoitaPainikkeet();

    datKortisto->Reposition += [this] { datKortisto_Reposition(); };
    datKortisto->Validate += [this](int& toiminto, bool& tallenna) { datKortisto_Validate(toiminto, tallenna); };
    datKortisto->Error += KortinTallennusTorjuttu;
    Text1.onEach([this](forms::TextBox& b, int i) {
        b.KeyDown += [this, i](int& nappain, int vaihto) { Text1_KeyDown(i, nappain, vaihto); };
    });
    cmdLisaa->Click += [this] { cmdLisaa_Click(); };
    cmdPaivita->Click += [this] { cmdPaivita_Click(); };
    cmdPeruuta->Click += [this] { cmdPeruuta_Click(); };
    cmdPoista->Click += [this] { cmdPoista_Click(); };
    cmdSoita->Click += [this] { cmdSoita_Click(); };

    luoValikot();
}

// ---- menus ----

forms::MenuItem* frmSelaustila::kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko)
{
    const QString n = QString::fromLatin1(nimi);
    return ylempi ? forms::newMenuItem(ylempi, n, otsikko) : forms::newMenuItem(this, n, otsikko);
}

forms::MenuItem* frmSelaustila::toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                         std::function<void()> tehtava)
{
    forms::MenuItem* m = kohta(ylempi, nimi, otsikko);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    m->Click += [rutiini, tehtava = std::move(tehtava)] { suojattu(0, Lomake, rutiini, OsoitinPalautetaan, tehtava); };
    return m;
}

forms::MenuItem* frmSelaustila::valikko(const QString& nimi) const
{
    for (forms::Control* c : controls()) {
        if (c->kind() == forms::ControlKind::Menu && c->name() == nimi)
            return static_cast<forms::MenuItem*>(c);
    }
    return nullptr;
}

void frmSelaustila::luoValikot()
{
    // The work phases' routines have handlers of their own.
    const auto komento = [this](forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, void (*tehtava)()) {
        kohta(ylempi, nimi, otsikko)->Click += tehtava;
    };

    mnuTiedosto = kohta(nullptr, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), TiedostoLopeta);

    // Here neither the phase nor TyovaiheetKaytossa hides an entry; the
    // user's rights may (AlustaLomake).
    mnuTyovaihe = kohta(nullptr, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    komento(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"), VaihdaAsiakaskortistoon);
    komento(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), VaihdaTuotekortistoon);
    komento(mnuTyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), VaihdaLaskunSyottoon);
    komento(mnuTyovaihe, "mnuTyovaiheMyyntireskontra", QStringLiteral("&Myyntireskontra"), VaihdaReskontraan);
    forms::MenuItem* pika = kohta(mnuTyovaihe, "mnuTyovaihePikakortisto", QStringLiteral("&Pikakortisto"));
    komento(pika, "mnuTyovaihePikaTasta", QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    komento(pika, "mnuTyovaihePikaValitusta", QStringLiteral("&Valitusta tietokannasta..."),
            VaihdaPikakortistoonValitusta);

    mnuYritys = kohta(nullptr, "mnuYritys", QStringLiteral("&Yritys"));
    komento(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), VaihdaTietokantaa);
    komento(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), VaihdaYritysta);

    mnuIkkuna = kohta(nullptr, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    mnuIkkuna->setWindowList(true);
    toiminto(mnuIkkuna, "mnuLimittain", QStringLiteral("&Limittäin"), [] { jarjestaIkkunat(forms::vbCascade); });
    toiminto(mnuIkkuna, "mnuVierekkain", QStringLiteral("&Vierekkäin"),
             [] { jarjestaIkkunat(forms::vbTileVertical); });
    toiminto(mnuIkkuna, "mnuJarjestaKuvakkeet", QStringLiteral("&Järjestä kuvakkeet"),
             [] { jarjestaIkkunat(forms::vbArrangeIcons); });
    kohta(mnuIkkuna, "mnuIkkunaViiva", QStringLiteral("-"));
    toiminto(mnuIkkuna, "mnuTallennaIkkunoidenPaikat", QStringLiteral("Tallenna ikkunoiden paikat"), [] {
        if (!ikkunapaikat().isEmpty())
            se_TallennaIkkunoidenPaikat(ikkunapaikat());
    });
    toiminto(mnuIkkuna, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), [] {
        if (!ikkunapaikat().isEmpty())
            se_LueIkkunoidenPaikat(ikkunapaikat());
    });

    mnuOhje = kohta(nullptr, "mnuOhje", QStringLiteral("&Ohje"));
    toiminto(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), [] { OhjeAihe(); });
    toiminto(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [this] { OhjeSisallys(*this); });
    toiminto(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [this] { OhjeEtsi(*this); });
    toiminto(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [this] { OhjeOhje(*this); });
    // It stands in the menu and does nothing here.
    kohta(mnuOhje, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"));
    kohta(mnuOhje, "mnuOhjeViiva", QStringLiteral("-"));
    toiminto(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), [] { NaytaTietoja(); });
}

// ---- building the card ----

void frmSelaustila::Form_Load()
{
    kasitellen(
        [this] {
            AlustaLomake(*this);
            setHelpContextId(KortistoTila == QLatin1String("tuote") ? 41 : 26);
            datKortisto->setRecordset(KortistoRs);
            datKortisto->setCaption(KortistoSana + QStringLiteral("kortisto"));
            cmdPaivita->setEnabled(false);
            rakennaKortti();
        },
        [] {
            // A register without a current card builds all the same.
            if (vb::Err().Number != 3021)
                raportoi(0, Lomake, "Form_Load", OsoitinPalautetaan);
        });
    sijoitaPainikkeet();
}

void frmSelaustila::rakennaKortti()
{
    const jet::Fields kentat = KortistoRs.Fields();
    datKortisto->bind(Text1(0), kentat.Item(0).Name());
    Label1(0)->setCaption(kentat.Item(0).Name());
    m_laatikoita = kentat.Count();
    // Counted in twips from the design, not read back from the placed
    // boxes, which stand on whole pixels.
    const int erotus = LaatikkoVasen - OtsakeVasen;
    int otsakeVasen = OtsakeVasen;
    int yla = 0;
    for (int i = 1; i < kentat.Count(); ++i) {
        forms::Label* otsake = Label1.load(i);
        forms::TextBox* laatikko = Text1.load(i);
        yla += Rivivali;
        // Fields 16 and 32 begin a column at the top of field 0, past the
        // right edge of the column before; fields past 47 go on down the
        // third.
        if (i == Sarakkeessa || i == 2 * Sarakkeessa) {
            otsakeVasen += erotus + LaatikkoLeveys + (i == Sarakkeessa ? ToinenVali : KolmasVali);
            yla = 0;
        }
        otsake->move(otsakeVasen, Ylareuna + 30 + yla);
        laatikko->move(otsakeVasen + erotus, Ylareuna + yla);
        const QString nimi = kentat.Item(i).Name();
        otsake->setCaption(otsikkoYksikolla(nimi));
        datKortisto->bind(laatikko, nimi);
        otsake->setVisible(true);
        laatikko->setVisible(true);
    }
}

// The Data control and the buttons under the lowest box, the window around
// them all.
void frmSelaustila::sijoitaPainikkeet()
{
    int ala = 0;
    int oikea = 0;
    for (int i = 0; i < m_laatikoita; ++i) {
        ala = qMax(ala, Text1(i)->top() + Text1(i)->height());
        oikea = qMax(oikea, Text1(i)->left() + Text1(i)->width());
    }
    const int yla = ala + 240;
    datKortisto->move(OtsakeVasen, yla, LaatikkoVasen + LaatikkoLeveys - OtsakeVasen, 360);
    const int painikkeet = yla + 480;
    int vasen = OtsakeVasen;
    // "&Peruuta" takes the place of "&Lisää", which it replaces.
    for (forms::CommandButton* b : {cmdLisaa, cmdPaivita, cmdPoista, cmdSoita}) {
        b->move(vasen, painikkeet, PainikeLeveys, PainikeKorkeus);
        vasen += PainikeLeveys + 120;
    }
    cmdPeruuta->move(OtsakeVasen, painikkeet, PainikeLeveys, PainikeKorkeus);
    setClientSize(qMax(oikea, vasen) + 120, painikkeet + PainikeKorkeus + 120);
}

void frmSelaustila::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The window goes with its card file only.
    if (unloadMode == forms::vbFormControlMenu)
        cancel = -1;
}

// ---- states ----

void frmSelaustila::katselutila()
{
    cmdLisaa->setVisible(true);
    cmdPeruuta->setVisible(false);
    cmdPaivita->setEnabled(false);
    cmdPoista->setEnabled(true);
}

void frmSelaustila::muokkaustila()
{
    cmdPaivita->setEnabled(true);
    cmdPeruuta->setVisible(true);
    cmdLisaa->setVisible(false);
}

void frmSelaustila::lisaystila()
{
    muokkaustila();
    cmdPoista->setEnabled(false);
}

// Before the first card or past the last, with no edit or new card pending.
bool frmSelaustila::eiNykyistaKorttia() const
{
    return (KortistoRs.Bof() || KortistoRs.Eof()) && KortistoRs.EditMode() == jet::dbEditNone;
}

void frmSelaustila::nollaaTyhjatLuvut()
{
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < m_laatikoita; ++i) {
        if (kentat.Item(i).Type() == jet::dbDouble && Text1(i)->text().isEmpty())
            Text1(i)->setText(QStringLiteral("0"));
    }
}

namespace {

// A refused box gets the focus with its text selected for correcting.
void valitseKorjattavaksi(forms::TextBox& laatikko)
{
    laatikko.setFocus();
    laatikko.setSelStart(0);
    laatikko.setSelLength(int(laatikko.text().size()));
}

} // namespace

// A code of no payment term would leave the customer's invoices on the
// first term unsaid: nothing of the card is stored, and the code stays in
// its box to be corrected. A code the card already had is not asked about.
bool frmSelaustila::maksuehtoHylatty(bool kohdista)
{
    if (!asiakastila())
        return false;
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < m_laatikoita; ++i) {
        if (kentat.Item(i).Name() != QLatin1String("Maksuehto"))
            continue;
        forms::TextBox& laatikko = *Text1(i);
        if (!datKortisto->dataChanged(&laatikko)
            || !IlmoitaTuntematonMaksuehto(KortistoRs.Parent(), laatikko.text()))
            return false;
        if (!kohdista)
            return true;
        valitseKorjattavaksi(laatikko);
        return true;
    }
    return false;
}

// A price, quantity or counter past the money range: nothing of the card
// is stored, and the number stays in its box to be corrected.
bool frmSelaustila::hintaHylatty(bool kohdista)
{
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < m_laatikoita; ++i) {
        forms::TextBox& laatikko = *Text1(i);
        if (!datKortisto->dataChanged(&laatikko) || !IlmoitaLiianSuuriLuku(kentat.Item(i).Name(), laatikko.text()))
            continue;
        if (!kohdista)
            return true;
        valitseKorjattavaksi(laatikko);
        return true;
    }
    return false;
}

// A text that is no number cannot go into a number column: nothing of the
// card is stored, and the text stays in its box to be corrected.
bool frmSelaustila::lukuHylatty(bool kohdista)
{
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < m_laatikoita; ++i) {
        forms::TextBox& laatikko = *Text1(i);
        const QString teksti = laatikko.text();
        if (kentat.Item(i).Type() != jet::dbDouble || teksti.isEmpty() || !datKortisto->dataChanged(&laatikko))
            continue;
        const int virhe = sietaen({6, 13}, [&teksti] { (void)vb::CDbl(teksti); });
        if (virhe == 0)
            continue;
        const QString sarake = kentat.Item(i).Name();
        QString viesti;
        if (virhe == 6) {
            // A number past what any number column holds.
            viesti = fe_OnkoRahanRajoissaPidettava(sarake)
                         ? fe_LiianSuuriLukuTeksti(sarake)
                         : QStringLiteral("Liian suuri luku: sarakkeeseen ") + sarake + QStringLiteral(" tuleva arvo \"")
                               + teksti + QStringLiteral("\" ei mahdu sarakkeeseen.");
        } else {
            viesti = fe_EiLukuTeksti(sarake, teksti) + u'.';
            viesti[0] = viesti[0].toUpper();
        }
        forms::MsgBox(viesti, forms::vbExclamation);
        if (kohdista)
            valitseKorjattavaksi(laatikko);
        return true;
    }
    return false;
}

// ---- events ----

void frmSelaustila::datKortisto_Reposition()
{
    suojattu(0, Lomake, "datKortisto_Reposition", OsoitinPalautetaan, [this] {
        jet::Recordset rs = datKortisto->Recordset();
        if (!rs)
            return;
        setCaption(QStringLiteral("Selaustila - kortti ") + QString::number(rs.AbsolutePosition() + 1) + u'/'
                   + QString::number(rs.RecordCount()));
        if (rs.Eof()) {
            cmdPaivita->setEnabled(true);
            cmdPoista->setEnabled(false);
        }
    });
}

// The Data control stores the changed boxes by itself as the card is left
// (its arrows, the register moved elsewhere): what "Päi&vitä" refuses is
// refused there too. Its arrows stay on the card; any other move has gone.
void frmSelaustila::datKortisto_Validate(int& toiminto, bool& tallenna)
{
    suojattu(0, Lomake, "datKortisto_Validate", OsoitinPalautetaan, [&] {
        const bool pysyy = toiminto >= forms::vbDataActionMoveFirst && toiminto <= forms::vbDataActionMoveLast;
        if (tallenna && (maksuehtoHylatty(pysyy) || hintaHylatty(pysyy) || lukuHylatty(pysyy)))
            toiminto = forms::vbDataActionCancel;
    });
}

void frmSelaustila::Text1_KeyDown(int index, int& nappain, int vaihto)
{
    (void)vaihto;
    // Tab only moves between the boxes.
    if (nappain == forms::vbKeyTab)
        return;
    suojattu(0, Lomake, "Text1_KeyDown", OsoitinPalautetaan, [&] {
        if (m_desimaaliLahetetty && desimaalinappain(nappain)) {
            // The separator this window sent itself.
            m_desimaaliLahetetty = false;
            return;
        }
        if (eiNykyistaKorttia() && !m_lisataan) {
            cmdLisaa_Click();
            return;
        }
        muokkaustila();
        if (desimaalinappain(nappain) && frmRivitila::numeerinenSarake(index)) {
            m_desimaaliLahetetty = true;
            LahetaNappaimia(QStringLiteral("{BS}") + vb::Format(vb::Variant(0), QStringLiteral("###.###")), 0);
        }
    });
}

void frmSelaustila::cmdLisaa_Click()
{
    suojattu(0, Lomake, "cmdLisaa_Click", OsoitinPalautetaan, [this] {
        m_lisataan = true;
        sietaen({3020}, [] { KortistoRs.CancelUpdate(); });
        KortistoRs.AddNew();
        lisaystila();
        if (asiakastila())
            Text1(5)->setText(VapaaNumero(KortistoTietokanta, KortistoLahdetaulu, QStringLiteral("Numero")));
    });
}

void frmSelaustila::cmdPaivita_Click()
{
    suojattu(0, Lomake, "cmdPaivita_Click", OsoitinPalautetaan, [this] {
        if (eiNykyistaKorttia()) {
            cmdLisaa_Click();
            return;
        }
        if (maksuehtoHylatty() || hintaHylatty() || lukuHylatty())
            return;
        // A new card stores every box, and an empty box of a number column
        // cannot be stored (524): it is 0. The Data control leaves a new
        // card's untouched boxes out, so the zeros go in first.
        if (KortistoRs.EditMode() == jet::dbEditAdd)
            nollaaTyhjatLuvut();
        // Said as it is saved; the card keeps it.
        if (KortistoTila == QLatin1String("tuote")) {
            const jet::Fields kentat = KortistoRs.Fields();
            for (int i = 0; i < m_laatikoita; ++i) {
                if (kentat.Item(i).Name() == QLatin1String("ALVkoodi"))
                    IlmoitaKannatonAlv(QStringLiteral("Tuotteen"), Text1(i)->text());
            }
        }
        int torjuttu = 0;
        const bool tallennettu = KorttiTallennettu([&] {
            torjuttu = sietaen({3197}, [this] {
                if (sietaen({524}, [this] { datKortisto->UpdateRecord(); })) {
                    nollaaTyhjatLuvut();
                    datKortisto->UpdateRecord();
                }
            });
        });
        // Kept out by another workstation's lock: the card stays as typed.
        if (!tallennettu)
            return;
        // Another workstation changed what was typed: nothing of the card
        // was written, and it shows what is stored.
        if (torjuttu)
            forms::MsgBox(KorttiMuutettuMuualla, forms::vbExclamation);
        katselutila();
        if (m_lisataan) {
            m_lisataan = false;
            KortistoRs.MoveLast();
        }
        setFocus();
    });
}

void frmSelaustila::cmdPeruuta_Click()
{
    suojattu(0, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        sietaen({3020}, [] { KortistoRs.CancelUpdate(); });
        datKortisto->UpdateControls();
        m_lisataan = false;
        katselutila();
    });
}

void frmSelaustila::cmdPoista_Click()
{
    // MuokkaaPoista reports its own failures.
    MuokkaaPoista();
    cmdPaivita->setEnabled(false);
    cmdPoista->setEnabled(true);
}

void frmSelaustila::cmdSoita_Click()
{
    suojattu(0, Lomake, "cmdSoita_Click", OsoitinPalautetaan, [this] {
        const QString numero = Text1(4)->text();
        if (numero.isEmpty())
            return;
        fe_Soita(numero, Text1(0)->text());
    });
}

} // namespace kolvek
