/*
 * Writes the customers of a record set to a text file of fixed-width columns, and turns one line
 * of a fixed-position payment file into readable text. The save asks for a file name, sorts a
 * clone and opens the file only when there are rows to write. The conversion picks its layout by
 * the line's first character and reads the fields by position.
 */
#include "registers/labels/tilaajala.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/mainwindow/frmMDI.h"

#include <optional>

namespace kolvek {

namespace {

// Left-aligned in exactly that many characters, a control character a blank.
QString leveyteen(const QString& teksti, int leveys)
{
    return va(teksti, leveys);
}

// Characters `alku`.. (1-based) of the line.
QString merkit(const QString& rivi, int alku, int pituus)
{
    return rivi.mid(alku - 1, pituus);
}

// yymmdd from the position as d.m.20yy.
QString paivays(const QString& rivi, int alku)
{
    // "240307" becomes 7.3.2024; the number conversion drops the leading zeros.
    const QString vvkkpp = merkit(rivi, alku, 6);
    return QString::number(vvkkpp.mid(4, 2).toInt()) + u'.' + QString::number(vvkkpp.mid(2, 2).toInt())
           + QStringLiteral(".20") + vvkkpp.left(2);
}

double luku(const QString& teksti)
{
    return vb::Val(teksti);
}

// Handled as text, because 20 digits do not fit a 64-bit integer, nor a double exactly. A field of
// zeros becomes empty.
QString ilmanEtunollia(QString teksti)
{
    while (teksti.startsWith(u'0'))
        teksti.remove(0, 1);
    return teksti;
}

QString ilmanLoppupilkkua(QString teksti)
{
    if (teksti.endsWith(QStringLiteral(", ")))
        teksti.chop(2);
    return teksti;
}

} // namespace

void se_rsTallennaLakanaNyt(const jet::Recordset& asiakkaat)
{
    // Declared outside both branches, so that the failure branch can close whatever had been
    // opened.
    std::optional<vb::TextFile> tiedosto;
    std::optional<jet::Recordset> jarjestetty;
    kasitellen([&] {
        forms::CommonDialog& d = *forms::get<frmMDI>().CommonDialog1;
        d.CancelError = true;
        d.InitDir = OhjelmaKansio;
        d.FileName = QStringLiteral("tilaajat.001");
        d.DefaultExt = QStringLiteral("001");
        jet::Recordset laskettava = asiakkaat.Clone();
        d.DialogTitle = QStringLiteral("Lehti:Tallennetaan ") + QString::number(fe_RivejaKaikkiaan(laskettava))
                        + QStringLiteral("kpl (Tilaajala, vaihtoehto 3)");
        d.Filter = QStringLiteral("tekstitiedosto (*.001)|*.001||");
        d.Flags = 6;
        d.ShowSave();
        const QString polku = d.FileName;
        if (polku.isEmpty())
            return;
        jet::Recordset klooni = asiakkaat.Clone();
        // In DAO a sort order takes effect only in a record set opened from the one it is set on,
        // hence the second open.
        klooni.setSort(QStringLiteral("paikka, osoite"));
        jarjestetty = klooni.OpenRecordset();
        // Tested before the file is opened for output, so an empty set does not wipe an existing
        // file.
        if (jarjestetty->Eof()) {
            forms::MsgBox(QStringLiteral("Ei tallennettavaa !"));
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        tiedosto.emplace(polku, vb::TextFile::Output, vb::CodePage::Oem850);
        long maara = 0;
        for (jarjestetty->MoveFirst(); !jarjestetty->Eof(); jarjestetty->MoveNext()) {
            QString rivi;
            // Four columns of 25 make a 100-character line. Upper case comes before the padding
            // because it can lengthen a text (ß becomes SS).
            for (int i = 0; i <= 3; ++i)
                rivi += leveyteen((*jarjestetty)(i).Value().toStringOr().toUpper(), 25);
            tiedosto->printLine(rivi);
            ++maara;
        }
        // Closed before the message, so that a failure in closing is reported instead of VALMIS.
        tiedosto->close();
        forms::MsgBox(QStringLiteral("Tallennettu ") + QString::number(maara) + QStringLiteral(" kpl"), forms::vbOKOnly,
                      QStringLiteral("VALMIS"));
        jarjestetty->Close();
        forms::setMousePointer(forms::vbDefault);
    }, [&] {
        // CancelError turns the dialog's Cancel into this error. It comes from ShowSave, before
        // the file, the sorted set or the hourglass, so there is nothing to undo.
        if (vb::Err().Number == forms::cdlCancel) {
            forms::MsgBox(QStringLiteral("Ei tallennettu !"));
            return;
        }
        if (tiedosto)
            nielaise("the file is closed after a failure, whatever it says", [&] { tiedosto->close(); });
        if (jarjestetty)
            nielaise("the record set is closed after a failure", [&] { jarjestetty->Close(); });
        raportoi(0, "EuroBasYht2", "se_rsTallennaLakana", OsoitinPalautetaan);
    });
}

// For kind 9 a dashed line goes straight to tuloste while the summary is returned, so the caller
// must print the result afterwards to get it under the dashes. An empty line or another kind comes
// back unchanged.
QString fe_ViitesiirtoRiviLuettavaksi(const QString& rivi, vb::TextFile& tuloste)
{
    const QChar laji = rivi.isEmpty() ? QChar() : rivi.at(0);
    QString tulos;
    if (laji == u'0') {
        tulos = paivays(rivi, 2) + QStringLiteral(", ") + merkit(rivi, 14, 9) + QStringLiteral(", ")
                + merkit(rivi, 24, 9);
    } else if (laji == u'3' || laji == u'5') {
        // The amount is in cents: 0000012345 is 123.45. No blank is added before it; the gap comes
        // from the padding to 11 characters.
        tulos = leveyteen(merkit(rivi, 64, 12), 12) + u' ' + leveyteen(ilmanEtunollia(merkit(rivi, 44, 20)), 20) + u' '
                + leveyteen(paivays(rivi, 22), 10) + u' ' + leveyteen(merkit(rivi, 88, 1), 2) + u' '
                + leveyteen(merkit(rivi, 90, 1), 2)
                + fe_RahamaaraLuvusta(luku(merkit(rivi, 78, 10)) / 100).rightJustified(11, u' ');
    } else if (laji == u'9') {
        tuloste.printLine(QString(80, u'-'));
        // Counts of 6 digits and sums of 11 digits in cents alternate without gaps from position 2
        // to 52. Six digits is also the most QString::number shows of a double before it turns to
        // an exponent.
        const double tapahtumia = luku(merkit(rivi, 2, 6));
        const double maksuja = luku(merkit(rivi, 8, 11)) / 100;
        const double oikaisuja = luku(merkit(rivi, 19, 6));
        const double oikaisut = luku(merkit(rivi, 25, 11)) / 100;
        const double epaonnistuneita = luku(merkit(rivi, 36, 6));
        const double epaonnistuneet = luku(merkit(rivi, 42, 11)) / 100;
        // Zero parts are left out, count and sum each on its own: 3 events and nothing else give
        // "Tapahtumia 3 kpl" once the last comma is cut, and all zeros give an empty text.
        auto osa = [&](double arvo, const QString& teksti) {
            if (arvo != 0)
                tulos += teksti;
        };
        osa(tapahtumia, QStringLiteral("Tapahtumia ") + QString::number(tapahtumia) + QStringLiteral(" kpl, "));
        osa(maksuja, QStringLiteral("maksuja ") + fe_RahamaaraLuvusta(maksuja) + QStringLiteral("e, "));
        osa(oikaisuja, QStringLiteral("oikaisuja ") + QString::number(oikaisuja) + QStringLiteral(" kpl, "));
        osa(oikaisut, fe_RahamaaraLuvusta(oikaisut) + QStringLiteral("e, "));
        osa(epaonnistuneita, QStringLiteral("epäonnistuneita suoraveloituksia ") + QString::number(epaonnistuneita)
                                 + QStringLiteral(" kpl, "));
        osa(epaonnistuneet, fe_RahamaaraLuvusta(epaonnistuneet) + QStringLiteral("e "));
    } else {
        return rivi;
    }
    return ilmanLoppupilkkua(tulos);
}

} // namespace kolvek
