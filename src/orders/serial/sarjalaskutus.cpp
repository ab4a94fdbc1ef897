#include "orders/serial/sarjalaskutus.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/options/frmSarjalaskunSelitemuodostus.h"
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/viite.h"
#include "orders/batchrun/eraajo.h"
#include "orders/batchrun/eraajontaytto.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QHash>

namespace kolvek {

namespace {

const QString VaiheOnLasku = QStringLiteral("vaihe on lasku");

QString teksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

vb::Variant arvo(const jet::Recordset& rs, const QString& kentta)
{
    return rs(kentta).Value();
}

Osoitetiedot osoite(const jet::Recordset& rs)
{
    return {arvo(rs, QStringLiteral("Nimi")), arvo(rs, QStringLiteral("Lisänimi")), arvo(rs, QStringLiteral("Osoite")),
            arvo(rs, QStringLiteral("Paikka")), arvo(rs, QStringLiteral("Puhelin"))};
}

Osoitetiedot tyhjaOsoite()
{
    const vb::Variant t{QString()};
    return {t, t, t, t, t};
}

bool valittu(forms::CheckBox* ruutu)
{
    return ruutu->value() == forms::CheckBox::vbChecked;
}

// The window's rows, on row i (from 0); 3021 when the template is shorter.
jet::Recordset& riville(jet::Recordset& rivit, int i)
{
    if (rivit.Bof() && rivit.Eof())
        vb::raise(3021);
    rivit.MoveFirst();
    if (i > 0)
        rivit.Move(i);
    if (rivit.Eof())
        vb::raise(3021);
    return rivit;
}

jet::Recordset ikkunanRivit()
{
    forms::DataControl& dat = *forms::get<frmLasku>().datTuoterivit;
    if (dat.Recordset().isNothing())
        dat.Refresh();
    return dat.Recordset();
}

// Whom a refused invoice was for, as the run's end tells it.
QString asiakkaana(const jet::Recordset& c)
{
    const QString nimi = vb::Trim(teksti(arvo(c, QStringLiteral("Nimi"))));
    const QString numero = vb::Trim(teksti(arvo(c, QStringLiteral("Numero"))));
    return nimi.isEmpty() ? numero : nimi + QStringLiteral(" (") + numero + u')';
}

// Whether the template's first row takes the customer's price and quantity
// as it would take them typed (fe_TuoteriviRajoissa): a card's number past
// the money range would otherwise be stored as it is.
bool asiakaskohtainenRajoissa(frmSarjalaskunSelitemuodostus& d, double p, double q)
{
    if (!fe_RahamaaranRajoissa(p))
        return false;
    jet::Recordset rivit = ikkunanRivit();
    riville(rivit, 0);
    QList<QPair<int, double>> luvut{{TrAhinta, KaksDes(p)}};
    if (!d.cboMaara->text().isEmpty())
        luvut.append({TrMaara, q});
    return fe_TuoteriviRajoissa(luvut, TrAhinta);
}

// Mode 2's first rows of the template for the current customer.
void asiakaskohtaisetRivit(frmSarjalaskunSelitemuodostus& d, const jet::Recordset& c, double p, double q)
{
    jet::Recordset rivit = ikkunanRivit();
    riville(rivit, 0).Edit();
    if (!d.cboMaara->text().isEmpty())
        rivit(QStringLiteral("Määrä")) = vb::Variant(q);
    rivit(QStringLiteral("a-hinta")) = vb::Variant(KaksDes(p));
    if (valittu(d.chk1))
        rivit(QStringLiteral("Nimike")) = arvo(c, d.cbo1->text());
    rivit.Update();
    LaskeTuoterivinLuvutNyt(5);
    // Each ticked text on its own row: the third text on the third row
    // whether the second is ticked or not.
    const std::pair<forms::CheckBox*, forms::ComboBox*> muut[] = {{d.chk2, d.cbo2}, {d.chk3, d.cbo3}};
    for (int i = 0; i < 2; ++i) {
        if (!valittu(muut[i].first))
            continue;
        riville(rivit, i + 1).Edit();
        rivit(QStringLiteral("Nimike")) = arvo(c, muut[i].second->text());
        rivit.Update();
    }
}

// What a product number brings to a multi-row invoice's row.
struct Tuote {
    vb::Variant nimike;
    double hinta = 0;
    double alv = 0;
};

// The product card file's products by number, read once.
QHash<QString, Tuote> lueTuotteet()
{
    QHash<QString, Tuote> tuotteet;
    jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Tuotenumero, Nimike, Myyntihinta, ALVkoodi FROM Tuotteet"), jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Compared as the card file compares texts, regardless of case.
        const QString numero = teksti(rs(0).Value()).toCaseFolded();
        if (!tuotteet.contains(numero))
            tuotteet.insert(numero, {rs(1).Value(), fe_yleisvalVariant(rs(2).Value()), fe_yleisvalVariant(rs(3).Value())});
    }
    return tuotteet;
}

// A multi-row item: the card field the list names, else the box.
QString rivinArvo(forms::ComboBox* lista, forms::TextBox* kentta, const jet::Recordset& c)
{
    if (!lista->text().isEmpty())
        return vb::Trim(teksti(arvo(c, lista->text())));
    return vb::Trim(kentta->text());
}

// A row of the multi-row dialog is used when any of its ten boxes is filled.
bool riviKaytossa(frmSarjalaskutusMonirivinen& d, int i)
{
    forms::ComboBox* listat[] = {d.lstTuoteno(i), d.lstSelite(i), d.lstMaara(i), d.lstAhinta(i), d.lstAlvPros(i)};
    forms::TextBox* kentat[] = {d.txtTuoteno(i), d.txtSelite(i), d.txtMaara(i), d.txtAhinta(i), d.txtAlvPros(i)};
    for (int k = 0; k < 5; ++k) {
        if (!listat[k]->text().isEmpty() || !vb::Trim(kentat[k]->text()).isEmpty())
            return true;
    }
    return false;
}

// The rows of the current customer; their gross sum. Each row's numbers are
// checked as typed ones are (fe_TuoteriviRajoissa) before it is added: at a
// row that cannot take them (a card priced past the money range) the rows
// stop, and `hylatty` names the row's product, or the row without one.
double monirivisetRivit(frmSarjalaskutusMonirivinen& d, const jet::Recordset& c, const QHash<QString, Tuote>& tuotteet,
                        QString& hylatty)
{
    double summa = 0;
    for (int i = 0; i < frmSarjalaskutusMonirivinen::Riveja; ++i) {
        if (!riviKaytossa(d, i))
            continue;
        forms::ComboBox* listat[] = {d.lstTuoteno(i), d.lstSelite(i), d.lstMaara(i), d.lstAhinta(i), d.lstAlvPros(i)};
        forms::TextBox* kentat[] = {d.txtTuoteno(i), d.txtSelite(i), d.txtMaara(i), d.txtAhinta(i), d.txtAlvPros(i)};
        const QString tuotenumero = rivinArvo(listat[0], kentat[0], c);
        // Every row starts from no product: a missing one takes nothing of
        // the row before.
        Tuote tuote;
        if (!tuotenumero.isEmpty())
            tuote = tuotteet.value(tuotenumero.toCaseFolded());
        QString nimike = rivinArvo(listat[1], kentat[1], c);
        if (nimike.isEmpty())
            nimike = teksti(tuote.nimike);
        const double maara = fe_yleisval(rivinArvo(listat[2], kentat[2], c));
        const QString hintaTeksti = rivinArvo(listat[3], kentat[3], c);
        const QString alvTeksti = rivinArvo(listat[4], kentat[4], c);
        const double hinta = hintaTeksti.isEmpty() ? tuote.hinta : fe_yleisval(hintaTeksti);
        const double alv = alvTeksti.isEmpty() ? tuote.alv : fe_yleisval(alvTeksti);
        if (!fe_TuoteriviRajoissa({{TrMaara, maara}, {TrAhinta, hinta}, {TrAlvProsentti, alv}}, TrTuotenumero, true)) {
            hylatty = tuotenumero.isEmpty() ? QStringLiteral("rivi ") + QString::number(i + 1)
                                            : QStringLiteral("tuote ") + tuotenumero;
            return summa;
        }
        LisaaTuoterivi({{QStringLiteral("Tuotenumero"), TyhjaNulliksi(tuotenumero)},
                        {QStringLiteral("Nimike"), vb::Variant(nimike)},
                        {QStringLiteral("Määrä"), vb::Variant(maara)},
                        {QStringLiteral("a-hinta"), vb::Variant(hinta)},
                        {QStringLiteral("alv %"), vb::Variant(alv)}});
        jet::Recordset rivit = ikkunanRivit();
        rivit.setBookmark(rivit.LastModified());
        LaskeTuoterivinLuvutNyt(0);
        summa += fe_yleisvalVariant(rivit(QStringLiteral("brutto mk")).Value());
    }
    return summa;
}

// The run started on a file with customers; an empty file makes nothing
// and leaves the window's document as it was. False: nothing more to do (a
// failed start is reported).
bool aloita(EraAjo& ajo, Sarjanasiakkaat& asiakkaat, bool asiakastietokanta)
{
    if (asiakkaat.tyhja()) {
        forms::setMousePointer(forms::vbDefault);
        return false;
    }
    if (!ajo.aloita(asiakastietokanta) || !ajo.aloitaNumerolaskuri())
        return false;
    // The invoices are new ones; a run not started leaves a correction in
    // the window a correction.
    MuokataanTallennettua = 0;
    asiakkaat.kaytaPoimintalistana();
    return true;
}

const QString Otsikko = QStringLiteral("Sarjalaskutus");

// Why the window's invoice is no template for the run: with no product row
// every customer would get an empty invoice, and in the same-sum run one
// of 0,00 too. "" when it is a template.
QString pohjanPuute(Sarjalaskutustapa tapa)
{
    const bool asiakaskohtainen = tapa == Sarjalaskutustapa::Asiakaskohtainen;
    int riveja = 0;
    double summa = 0;
    jet::Recordset rivit = ikkunanRivit().Clone();
    if (!(rivit.Bof() && rivit.Eof())) {
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
            const double brutto = fe_yleisvalVariant(arvo(rivit, QStringLiteral("brutto mk")));
            if (brutto != 0 || !vb::Trim(teksti(arvo(rivit, QStringLiteral("Tuotenumero")))).isEmpty()
                || !vb::Trim(teksti(arvo(rivit, QStringLiteral("Nimike")))).isEmpty())
                ++riveja;
            summa += brutto;
        }
    }
    const QString ohje = asiakaskohtainen
                             ? QStringLiteral(" Kirjoita ensin laskupohjan tuoterivit.")
                             : QStringLiteral(" Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle.");
    if (riveja == 0)
        return (asiakaskohtainen ? QStringLiteral("Laskupohjalla") : QStringLiteral("Laskulla"))
               + QStringLiteral(" ei ole tuoterivejä, joten sarjalaskutusta ei aloitettu.") + ohje;
    if (!asiakaskohtainen && KaksDes(summa) == 0)
        return QStringLiteral("Laskun loppusumma on 0,00, joten sarjalaskutusta ei aloitettu.") + ohje;
    return QString();
}

bool pohjaKelpaa(Sarjalaskutustapa tapa)
{
    const QString puute = pohjanPuute(tapa);
    if (puute.isEmpty())
        return true;
    forms::MsgBox(puute, forms::vbExclamation, Otsikko);
    return false;
}

// Whether any of the multi-row dialog's rows is in use.
bool monirivisiaRiveja(frmSarjalaskutusMonirivinen& d)
{
    for (int i = 0; i < frmSarjalaskutusMonirivinen::Riveja; ++i) {
        if (riviKaytossa(d, i))
            return true;
    }
    return false;
}

// Told after the run: the invoices refused for a number past the money
// range, whose customers got none. No box waits during the run.
void kerroHylatyt(const QStringList& hylatyt)
{
    if (hylatyt.isEmpty())
        return;
    forms::MsgBox(fe_LiianSuuriRivinLukuTeksti() + QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: ")
                      + hylatyt.join(QStringLiteral("; ")) + u'.',
                  forms::vbExclamation, Otsikko);
}

// Runs of consecutive numbers joined: "3–6, 9, 11–12". Each run is one
// more than the number before it; anything else starts a new part.
QString numerovalit(const QStringList& numerot)
{
    QStringList osat;
    for (qsizetype i = 0; i < numerot.size();) {
        qsizetype j = i;
        bool peraisin = true;
        while (peraisin && j + 1 < numerot.size()) {
            bool ok1 = false;
            bool ok2 = false;
            const qlonglong a = numerot[j].toLongLong(&ok1);
            const qlonglong b = numerot[j + 1].toLongLong(&ok2);
            peraisin = ok1 && ok2 && b == a + 1;
            if (peraisin)
                ++j;
        }
        osat << (j == i ? numerot[i] : numerot[i] + QChar(0x2013) + numerot[j]);
        i = j + 1;
    }
    return osat.join(QStringLiteral(", "));
}

} // namespace

QString SarjalaskutuksenLoppuviesti(const QStringList& numerot)
{
    if (numerot.isEmpty())
        return QStringLiteral("Yhtään laskua ei tallennettu.");
    const bool yksi = numerot.size() == 1;
    return QStringLiteral("Tallennettiin ") + fe_LaskujaKappaletta(int(numerot.size()))
           + (yksi ? QStringLiteral(", numero ") : QStringLiteral(", numerot ")) + numerovalit(numerot)
           + (yksi ? QStringLiteral(". Voit tulostaa sen") : QStringLiteral(". Voit tulostaa ne"))
           + QStringLiteral(" toiminnolla Tiedosto|Tulosta eräajona.");
}

Sarjanasiakkaat::Sarjanasiakkaat(const QString& kortisto)
{
    kanta_ = jet::OpenDatabase(kortisto);
    rs_ = kanta_.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    haku_ = rs_.Clone();
    toimitusasiakas_ = fe_LueIniHiljaa(YritysKansio + QStringLiteral("toimos.oma"), QString(),
                                       QStringLiteral("chkHaeToimOs")) != QLatin1String("0");
}

Sarjanasiakkaat::~Sarjanasiakkaat()
{
    if (!poimintalistana_)
        return;
    nielaise("the pick list is opened again by its next look-up", [this] {
        forms::get<frmAsiakas>().datAsiakas->setRecordset(poimintalistanOma_);
    });
}

void Sarjanasiakkaat::kaytaPoimintalistana()
{
    forms::DataControl& dat = *forms::get<frmAsiakas>().datAsiakas;
    poimintalistanOma_ = dat.Recordset();
    poimintalistana_ = true;
    dat.setRecordset(rs_);
}

void Sarjanasiakkaat::asiakasJaNumero(EraAjo& ajo)
{
    AsetaLaskutusasiakas(vb::RTrim(teksti(arvo(rs_, QStringLiteral("Numero")))), osoite(rs_));
    numerot_.ota(ajo);
    if (!toimitusasiakas_)
        return;
    const QString d = vb::Trim(teksti(arvo(rs_, QStringLiteral("Toimitusosoite"))));
    if (!d.isEmpty()) {
        haku_.FindFirst(QStringLiteral("Numero = ") + jet::sql::quoteText(d));
        if (!haku_.NoMatch()) {
            AsetaToimitusasiakas(d, osoite(haku_));
            return;
        }
    }
    AsetaToimitusasiakas(QString(), tyhjaOsoite());
}

bool Sarjanasiakkaat::viimeisteleJaTallenna(EraAjo& ajo)
{
    KasitteleMaksuehtoSarjalaskutus(rs_);
    MuodostaViitenumero();
    AsiakkaanAlennusLaskulleNyt();
    const bool tallennettu = ajo.tallennaLasku();
    numerot_.vapauta();
    return tallennettu;
}

QString ValitseSarjalaskunKortisto()
{
    forms::CommonDialog d(nullptr, QStringLiteral("CommonDialog1"));
    d.InitDir = vb::mapPath(YritysKansio);
    d.FileName.clear();
    d.DefaultExt = QStringLiteral("zoc");
    d.DialogTitle = QStringLiteral("Minkä asiakaskortiston mukaan tehdään sarjalaskut");
    d.Filter = QStringLiteral("Asiakaskortisto (*.zoc)|*.zoc||");
    d.FilterIndex = 1;
    d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    d.CancelError = true;
    if (sietaen({forms::cdlCancel}, [&] { d.ShowOpen(); }) != 0)
        return QString();
    return d.FileName;
}

void SarjalaskutaNyt(Sarjalaskutustapa tapa)
{
    const bool asiakaskohtainen = tapa == Sarjalaskutustapa::Asiakaskohtainen;
    // Outside the run: an error stops it, and what it saved before is told.
    bool aloitettu = false;
    QStringList hylatyt;
    const QStringList tallennetut = AjaEraAjo(EraAjonLaji::Sarjalaskuta, [&](EraAjo& ajo) {
        if (!pohjaKelpaa(tapa))
            return;
        const QString kysymys =
            asiakaskohtainen
                ? QStringLiteral("Kirjoita ensin laskupohjan tuoterivit. Ohjelma sijoittaa ensimmäiselle tuoteriville "
                                 "a-hinnaksi asiakkaan koodirivi-kentän alussa olevan summan. Aloitetaanko laskutus?")
                : QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle. Aloitetaanko "
                                 "laskutus?");
        if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Luodaanko laskut?"))
            != forms::vbYes)
            return;
        const QString kortisto = ValitseSarjalaskunKortisto();
        if (kortisto.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        Sarjanasiakkaat asiakkaat(kortisto);
        if (!aloita(ajo, asiakkaat, false))
            return;
        aloitettu = true;
        frmSarjalaskunSelitemuodostus* d =
            asiakaskohtainen ? &forms::get<frmSarjalaskunSelitemuodostus>() : nullptr;
        jet::Recordset& c = asiakkaat.rs();
        for (c.MoveFirst(); !c.Eof(); c.MoveNext()) {
            double p = 1;
            double q = 1;
            if (d) {
                const QString hinta = d->cboAhinta->text().isEmpty() ? QStringLiteral("Koodirivi")
                                                                     : d->cboAhinta->text();
                p = fe_yleisval(teksti(arvo(c, hinta)));
                if (!d->cboMaara->text().isEmpty())
                    q = fe_yleisval(teksti(arvo(c, d->cboMaara->text())));
            }
            if (p * q == 0)
                continue;
            if (d && !asiakaskohtainenRajoissa(*d, p, q)) {
                const QString kentta = d->cboAhinta->text().isEmpty() ? QStringLiteral("Koodirivi")
                                                                       : d->cboAhinta->text();
                hylatyt << asiakkaana(c) + QStringLiteral(", kenttä ") + kentta;
                continue;
            }
            asiakkaat.asiakasJaNumero(ajo);
            if (d)
                asiakaskohtaisetRivit(*d, c, p, q);
            asiakkaat.viimeisteleJaTallenna(ajo);
        }
        ajo.lopeta();
    });
    kerroHylatyt(hylatyt);
    if (aloitettu)
        forms::MsgBox(SarjalaskutuksenLoppuviesti(tallennetut), forms::vbInformation, Otsikko);
}

void SarjalaskutaMonirivinenNyt()
{
    bool aloitettu = false;
    QStringList hylatyt;
    const QStringList tallennetut = AjaEraAjo(EraAjonLaji::SarjalaskutaMonirivinen, [&](EraAjo& ajo) {
        frmSarjalaskutusMonirivinen& d = forms::get<frmSarjalaskutusMonirivinen>();
        if (!monirivisiaRiveja(d)) {
            forms::MsgBox(QStringLiteral("Yhdellekään riville ei ole annettu tietoja, joten sarjalaskutusta ei "
                                         "aloitettu."),
                          forms::vbExclamation, Otsikko);
            return;
        }
        const QString kortisto = ValitseSarjalaskunKortisto();
        if (kortisto.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        Sarjanasiakkaat asiakkaat(kortisto);
        const QHash<QString, Tuote> tuotteet = lueTuotteet();
        if (!aloita(ajo, asiakkaat, true))
            return;
        aloitettu = true;
        jet::Recordset& c = asiakkaat.rs();
        // The first customer's invoice is made on the window's document;
        // every later one starts from the new document's empty rows.
        TyhjennaTuoterivit();
        for (c.MoveFirst(); !c.Eof(); c.MoveNext()) {
            QString hylatty;
            const double summa = monirivisetRivit(d, c, tuotteet, hylatty);
            if (!hylatty.isEmpty()) {
                hylatyt << asiakkaana(c) + QStringLiteral(", ") + hylatty;
            } else if (summa != 0) {
                asiakkaat.asiakasJaNumero(ajo);
                asiakkaat.viimeisteleJaTallenna(ajo);
            }
            UusiLaskuSilmukassa(VaiheOnLasku);
        }
        ajo.lopeta();
    });
    kerroHylatyt(hylatyt);
    if (aloitettu)
        forms::MsgBox(SarjalaskutuksenLoppuviesti(tallennetut), forms::vbInformation, Otsikko);
}

void mnuSarjalaskuta(int tapa)
{
    if (tapa != 2) {
        SarjalaskutaNyt(Sarjalaskutustapa::SamaSumma);
        return;
    }
    // Told before the dialog is filled in; the run itself looks again.
    if (!arvoSuojattu(4062, "LsTiedosto", "Sarjalaskuta", OsoitinPalautetaan, false,
                      [] { return pohjaKelpaa(Sarjalaskutustapa::Asiakaskohtainen); }))
        return;
    Peruttu = 0;
    frmSarjalaskunSelitemuodostus& d = forms::get<frmSarjalaskunSelitemuodostus>();
    d.Show(forms::vbModal);
    // The close box unloads the dialog without a word: that cancels too.
    if (Peruttu != 0 || !d.isLoaded())
        return;
    SarjalaskutaNyt(Sarjalaskutustapa::Asiakaskohtainen);
}

void mnuSarjalaskutaMonirivinen()
{
    Peruttu = 0;
    frmSarjalaskutusMonirivinen& d = forms::get<frmSarjalaskutusMonirivinen>();
    d.Show(forms::vbModal);
    if (Peruttu != 0 || !d.isLoaded())
        return;
    SarjalaskutaMonirivinenNyt();
}

void se_KytkeSarjalaskutus()
{
    Sarjalaskuta.aseta(&mnuSarjalaskuta);
    SarjalaskutaMonirivinen.aseta(&mnuSarjalaskutaMonirivinen);
}

} // namespace kolvek
