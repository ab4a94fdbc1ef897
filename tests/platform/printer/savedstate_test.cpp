// The saved printer state: what comes back at the end of a scope, after an
// error passing through it, and what a routine keeps.

#include "tulostintesti.h"
#include "support/virheet.h"

#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace printer;
using testtuki::virhe;

namespace {

// Everything the guard saves, read back.
struct Tila {
    FontInfo fontti;
    bool lapinakyva;
    int mittakaava;
    double x, y;
    int kyna, tyyli, tapa;
    int tayttotyyli;
    long tayttovari, edusvari, taustavari;

    static Tila lue(const Surface& s)
    {
        // The values are matched to the fields by position, and neighbours often share a type. A
        // swapped pair would still compile, so keep this order in step with the declarations.
        return {s.Font(),      s.FontTransparent(), s.ScaleMode(), s.CurrentX(), s.CurrentY(),
                s.DrawWidth(), s.DrawStyle(),       s.DrawMode(),  s.FillStyle(), s.FillColor(),
                s.ForeColor(), s.BackColor()};
    }
};

void odotaSama(const Tila& a, const Tila& b)
{
    // Fields are compared one by one with EXPECT, so a failure names the property and the
    // remaining ones are still checked.
    EXPECT_EQ(a.fontti.name, b.fontti.name);
    EXPECT_EQ(a.fontti.size, b.fontti.size);
    EXPECT_EQ(a.fontti.bold, b.fontti.bold);
    EXPECT_EQ(a.fontti.italic, b.fontti.italic);
    EXPECT_EQ(a.fontti.underline, b.fontti.underline);
    EXPECT_EQ(a.fontti.strikethru, b.fontti.strikethru);
    EXPECT_EQ(a.lapinakyva, b.lapinakyva);
    EXPECT_EQ(a.mittakaava, b.mittakaava);
    // A position may have been converted to another scale and back, so it is compared with a
    // tolerance.
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_EQ(a.kyna, b.kyna);
    EXPECT_EQ(a.tyyli, b.tyyli);
    EXPECT_EQ(a.tapa, b.tapa);
    EXPECT_EQ(a.tayttotyyli, b.tayttotyyli);
    EXPECT_EQ(a.tayttovari, b.tayttovari);
    EXPECT_EQ(a.edusvari, b.edusvari);
    EXPECT_EQ(a.taustavari, b.taustavari);
}

// A state unlike the printer's start in every part.
void asetaAlku(Surface& s)
{
    // The scale comes first because the position is given in the current scale: 2 and 3.5 are
    // centimetres here.
    s.setScaleMode(vbCentimeters);
    s.setCurrentX(2);
    s.setCurrentY(3.5);
    s.setFont({QStringLiteral("Courier New"), 9, false, true, false, true});
    s.setFontTransparent(false);
    s.setDrawWidth(3);
    s.setDrawStyle(vbDot);
    s.setDrawMode(vbWhiteness);
    s.setFillStyle(vbCross);
    s.setFillColor(vbRed);
    s.setForeColor(vbBlue);
    s.setBackColor(vbRed);
}

// What a barcode routine does to the printer.
void muuta(Surface& s)
{
    s.setScaleMode(vbPixels);
    s.setCurrentX(700);
    s.setCurrentY(40);
    // Each of the four style flags is the opposite of the one in asetaAlku, so a flag that is not
    // restored shows up.
    s.setFont({QStringLiteral("Arial"), 14, true, false, true, false});
    s.setFontTransparent(true);
    s.setDrawWidth(8);
    s.setDrawStyle(vbSolid);
    s.setDrawMode(vbBlackness);
    s.setFillStyle(vbFSSolid);
    s.setFillColor(1);
    s.setForeColor(vbBlack);
    s.setBackColor(vbWhite);
}

class Tallennettu : public TulostinTesti {
protected:
    void SetUp() override
    {
        TulostinTesti::SetUp();
        asetaAlku(Printer());
        // Read back from the printer, so later comparisons use the values it reports and not the
        // ones passed to the setters.
        alku = Tila::lue(Printer());
    }
    Tila alku{};
};

} // namespace

TEST_F(Tallennettu, EverySavedPartComesBackAtTheEndOfTheScope)
{
    {
        // The guard must exist before muuta runs, since it puts back the state it found when it
        // was made.
        SavedState tila(Printer());
        muuta(Printer());
    }
    odotaSama(Tila::lue(Printer()), alku);
}

TEST_F(Tallennettu, EverySavedPartComesBackWhenAnErrorPasses)
{
    // The error leaves the lambda by unwinding, which destroys the guard before virhe hands back
    // the number. The 5 must arrive unchanged.
    EXPECT_EQ(virhe([] {
                  SavedState tila(Printer());
                  muuta(Printer());
                  vb::raise(5);
              }),
              5);
    odotaSama(Tila::lue(Printer()), alku);
}

TEST_F(Tallennettu, APrinterFailingHalfWayLeavesNothingChanged)
{
    // The PDF folder cannot be made: the first output fails with 482.
    const QString este = tilapaisKansio() + QStringLiteral("este");
    // An ordinary file now stands where a parent folder is needed, so "este/pdf/" cannot be
    // created beneath it.
    QFile f(este);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    setPdfFolder(este + QStringLiteral("/pdf/"));

    PrinterObject& p = Printer();
    EXPECT_EQ(virhe([&] {
                  SavedState tila(p);
                  muuta(p);
                  p.Line(0, 0, 100, 100);
                  // Not reached, because Line raises first. Nothing is kept, and the position is
                  // restored with the rest.
                  tila.keep(SavedState::Position);
              }),
              482);
    EXPECT_FALSE(p.jobOpen());
    odotaSama(Tila::lue(p), alku);
}

TEST_F(Tallennettu, KeptPartsStayAsTheRoutineLeftThem)
{
    {
        SavedState tila(Printer());
        muuta(Printer());
        // FontStyle covers bold, italic, underline and strikethru, but not the font's name or
        // size, which still come back.
        tila.keep(SavedState::FontStyle | SavedState::Position);
    }
    const Tila nyt = Tila::lue(Printer());
    // Style and position as changed, the position now in the saved scale.
    EXPECT_TRUE(nyt.fontti.bold);
    EXPECT_FALSE(nyt.fontti.italic);
    EXPECT_TRUE(nyt.fontti.underline);
    EXPECT_FALSE(nyt.fontti.strikethru);
    EXPECT_EQ(nyt.mittakaava, vbCentimeters);
    // The position was left at 700 pixels, with 600 to the inch: 700 / 600 * 2.54 is about 2.963
    // cm. The 40 pixels down become about 0.169 cm.
    EXPECT_NEAR(nyt.x, 700 / 600.0 * 2.54, 1e-9);
    EXPECT_NEAR(nyt.y, 40 / 600.0 * 2.54, 1e-9);
    // The rest as it was.
    Tila odotettu = alku;
    // Only the kept parts are copied from the new state, so the full comparison still catches any
    // other property that failed to come back.
    odotettu.fontti.bold = nyt.fontti.bold;
    odotettu.fontti.italic = nyt.fontti.italic;
    odotettu.fontti.underline = nyt.fontti.underline;
    odotettu.fontti.strikethru = nyt.fontti.strikethru;
    odotettu.x = nyt.x;
    odotettu.y = nyt.y;
    odotaSama(nyt, odotettu);
}

TEST_F(Tallennettu, APositionComesBackInTheScaleItWasSavedIn)
{
    {
        SavedState tila(Printer());
        Printer().setScaleMode(vbInches);
        // This move is discarded, since only the scale is kept.
        Printer().setCurrentX(5);
        tila.keep(SavedState::Scale);
    }
    // The scale stays inches; the point is where it was saved, in inches.
    EXPECT_EQ(Printer().ScaleMode(), vbInches);
    // The saved 2 cm reads as about 0.787 inches, and 3.5 cm as about 1.378. Putting back the bare
    // number 2 would move the point to two inches.
    EXPECT_NEAR(Printer().CurrentX(), 2 / 2.54, 1e-9);
    EXPECT_NEAR(Printer().CurrentY(), 3.5 / 2.54, 1e-9);
}
