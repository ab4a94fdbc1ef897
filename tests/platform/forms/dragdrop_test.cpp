// Dragging a control onto another: a list in automatic drag mode dragged
// onto a text box by the mouse (the list keeps the pressed item while the
// pointer crosses it), the presses that start no drag, a click and Esc,
// the bound grid of a card file dragged onto another grid with its card
// current, a drag from code, a source gone before the drop, and a drop
// handler's error reported as a user's action's is.

#include "asiakaskortisto.h"
#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/dragdrop.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

namespace {

// A condition box filled by dragging field names and operators onto it.
class frmEhdot : public forms::Form {
public:
    forms::ListBox* lstKentta;
    forms::ListBox* lstKiintea;
    forms::TextBox* txtEhto;
    forms::TextBox* txtMuu;
    QStringList pudotukset;

    frmEhdot() : Form(QStringLiteral("frmEhdot"))
    {
        setClientSize(6000, 3000);
        lstKentta = new forms::ListBox(this, "lstKentta");
        lstKentta->move(0, 0, 2000, 1500);
        for (const char* kentta : {"[Nimi]", "[Paikka]", "[Alennus]", "[Numero]"})
            lstKentta->addItem(kentta);
        lstKentta->setDragMode(forms::vbAutomatic);
        lstKiintea = new forms::ListBox(this, "lstKiintea");
        lstKiintea->move(0, 1600, 2000, 1200);
        lstKiintea->addItem("AND");
        txtEhto = new forms::TextBox(this, "txtEhto");
        txtEhto->move(3000, 0, 2500, 300);
        txtEhto->DragDrop.connect(this, &frmEhdot::txtEhto_DragDrop);
        txtMuu = new forms::TextBox(this, "txtMuu");
        txtMuu->move(3000, 600, 2500, 300);
    }

private:
    void txtEhto_DragDrop(forms::Control* source, double x, double y)
    {
        pudotukset << QStringLiteral("%1 %2 %3").arg(source->key()).arg(x > 0 && x < 2500).arg(y > 0 && y < 300);
        if (auto* lista = source->as<forms::ListBox>())
            txtEhto->setText(txtEhto->text().trimmed().isEmpty() ? lista->text()
                                                                 : txtEhto->text() + " " + lista->text());
    }
};

void hiiri(QWidget* w, QEvent::Type tyyppi, QPoint paikka, Qt::MouseButton nappi = Qt::LeftButton,
           Qt::KeyboardModifiers m = Qt::NoModifier)
{
    const Qt::MouseButtons alhaalla = tyyppi == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(nappi);
    QMouseEvent e(tyyppi, QPointF(paikka), QPointF(w->mapToGlobal(paikka)), tyyppi == QEvent::MouseMove ? Qt::NoButton : nappi,
                  alhaalla, m);
    QCoreApplication::sendEvent(w, &e);
}

// The point of another widget in w's coordinates.
QPoint kohdassa(QWidget* w, QWidget* toinen)
{
    return w->mapFromGlobal(toinen->mapToGlobal(toinen->rect().center()));
}

QPoint rivinKohta(forms::ListBox* lista, int i)
{
    return lista->visualItemRect(lista->item(i)).center();
}

class Raahaus : public testtuki::LomakeTesti {
protected:
    frmEhdot& avaa()
    {
        frmEhdot& f = forms::get<frmEhdot>();
        f.Show();
        QApplication::processEvents();
        return f;
    }
};

TEST_F(Raahaus, AListDraggedByTheMouseDropsOnTheTextBoxUnderThePointer)
{
    frmEhdot& f = avaa();
    QWidget* alue = f.lstKentta->viewport();

    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 1));
    EXPECT_EQ(forms::dragSource(), f.lstKentta);
    EXPECT_EQ(f.lstKentta->text(), "[Paikka]");
    // Across the other items and out to the box: the list keeps its item.
    hiiri(alue, QEvent::MouseMove, rivinKohta(f.lstKentta, 3));
    hiiri(alue, QEvent::MouseMove, kohdassa(alue, f.txtEhto));
    EXPECT_EQ(f.lstKentta->text(), "[Paikka]");
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::DragMoveCursor);
    hiiri(alue, QEvent::MouseButtonRelease, kohdassa(alue, f.txtEhto));
    EXPECT_EQ(forms::dragSource(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.pudotukset, QStringList({"lstKentta 1 1"}));
    EXPECT_EQ(f.txtEhto->text(), "[Paikka]");

    // A second drag goes on after what the box holds.
    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 2));
    hiiri(alue, QEvent::MouseButtonRelease, kohdassa(alue, f.txtEhto));
    EXPECT_EQ(f.txtEhto->text(), "[Paikka] [Alennus]");

    // A drop on a box without a handler, or on no control, does nothing.
    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 0));
    hiiri(alue, QEvent::MouseButtonRelease, kohdassa(alue, f.txtMuu));
    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 0));
    hiiri(alue, QEvent::MouseButtonRelease, alue->mapFromGlobal(f.client()->mapToGlobal(QPoint(5, 2900 / 15))));
    EXPECT_EQ(forms::dragSource(), nullptr);
    EXPECT_EQ(f.pudotukset.size(), 2);
    EXPECT_EQ(f.txtMuu->text(), "");
}

TEST_F(Raahaus, OnlyALeftPressWithoutShiftOnAnAutomaticControlStartsADrag)
{
    frmEhdot& f = avaa();
    struct Tapaus {
        const char* nimi;
        bool automaattinen;
        Qt::MouseButton nappi;
        Qt::KeyboardModifiers m;
        bool raahaa;
    };
    const Tapaus tapaukset[] = {
        {"left", true, Qt::LeftButton, Qt::NoModifier, true},
        {"left with Ctrl", true, Qt::LeftButton, Qt::ControlModifier, true},
        {"left with Shift", true, Qt::LeftButton, Qt::ShiftModifier, false},
        {"right", true, Qt::RightButton, Qt::NoModifier, false},
        {"middle", true, Qt::MiddleButton, Qt::NoModifier, false},
        {"manual mode", false, Qt::LeftButton, Qt::NoModifier, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        forms::ListBox* lista = t.automaattinen ? f.lstKentta : f.lstKiintea;
        hiiri(lista->viewport(), QEvent::MouseButtonPress, rivinKohta(lista, 0), t.nappi, t.m);
        EXPECT_EQ(forms::dragSource() == lista, t.raahaa);
        hiiri(lista->viewport(), QEvent::MouseButtonRelease, rivinKohta(lista, 0), t.nappi, t.m);
        EXPECT_EQ(forms::dragSource(), nullptr);
        EXPECT_FALSE(forms::dropOn(f.txtEhto));
    }
    EXPECT_TRUE(f.pudotukset.isEmpty());
}

TEST_F(Raahaus, AReleaseWhereThePressWasIsAClickAndEscCancels)
{
    frmEhdot& f = avaa();
    QWidget* alue = f.lstKentta->viewport();
    int napsautukset = 0;
    f.lstKentta->Click += [&] { ++napsautukset; };

    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 2));
    hiiri(alue, QEvent::MouseButtonRelease, rivinKohta(f.lstKentta, 2) + QPoint(1, 0));
    EXPECT_EQ(forms::dragSource(), nullptr);
    EXPECT_EQ(f.lstKentta->text(), "[Alennus]");
    EXPECT_EQ(napsautukset, 1);

    hiiri(alue, QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 1));
    hiiri(alue, QEvent::MouseMove, kohdassa(alue, f.txtEhto));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.lstKentta, &esc);
    EXPECT_EQ(forms::dragSource(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    hiiri(alue, QEvent::MouseButtonRelease, kohdassa(alue, f.txtEhto));
    EXPECT_TRUE(f.pudotukset.isEmpty());
    EXPECT_EQ(f.txtEhto->text(), "");
}

TEST_F(Raahaus, DragFromCodeAndASourceUnloadedBeforeTheDrop)
{
    frmEhdot& f = avaa();
    f.lstKiintea->setListIndex(0);
    f.lstKiintea->Drag();
    EXPECT_EQ(forms::dragSource(), f.lstKiintea);
    f.txtEhto->Drag(forms::vbCancelDrag); // not the one being dragged
    EXPECT_EQ(forms::dragSource(), f.lstKiintea);
    EXPECT_TRUE(forms::dropOn(f.txtEhto, 30, 40));
    EXPECT_EQ(f.pudotukset, QStringList({"lstKiintea 1 1"}));
    EXPECT_EQ(f.txtEhto->text(), "AND");

    f.lstKiintea->Drag(forms::vbBeginDrag);
    f.lstKiintea->Drag(forms::vbCancelDrag);
    EXPECT_FALSE(forms::dropOn(f.txtEhto));
    EXPECT_THROW(f.lstKiintea->Drag(7), vb::Error);

    // The source goes with its form: the drop has nothing to carry.
    f.lstKiintea->Drag();
    forms::Unload(f);
    frmEhdot& uusi = forms::get<frmEhdot>();
    EXPECT_EQ(forms::dragSource(), nullptr);
    forms::dropOn(uusi.txtEhto);
    EXPECT_TRUE(uusi.pudotukset.isEmpty());
}

TEST_F(Raahaus, AnErrorInADropHandlerIsReportedAndTheDragEnds)
{
    QStringList* virheet = keraaVirheet();
    frmEhdot& f = avaa();
    f.txtMuu->DragDrop += [](forms::Control*, double, double) { vb::raise(5); };
    hiiri(f.lstKentta->viewport(), QEvent::MouseButtonPress, rivinKohta(f.lstKentta, 0));
    EXPECT_TRUE(forms::dropOn(f.txtMuu));
    EXPECT_EQ(forms::dragSource(), nullptr);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().startsWith("Käsittelemätön virhe 5")) << virheet->first().toStdString();
}

// The row view's grid bound to the shared record set, and the filtered
// set's grid that takes the current card when something is dropped on it.
class frmKortit : public forms::Form {
public:
    forms::DataControl* datKortisto;
    forms::DataGrid* grdRivit;
    forms::DataGrid* grdJoukko;
    forms::DataControl* datJoukko;
    jet::Recordset* kortit = nullptr;
    QStringList pudotetut;

    frmKortit() : Form(QStringLiteral("frmKortit"))
    {
        setClientSize(9000, 3200);
        datKortisto = new forms::DataControl(this, "datKortisto");
        datKortisto->setVisible(false);
        grdRivit = new forms::DataGrid(this, "grdRivit");
        grdRivit->move(0, 0, 4400, 3000);
        grdRivit->setDragMode(forms::vbAutomatic);
        datJoukko = new forms::DataControl(this, "datJoukko");
        datJoukko->setVisible(false);
        grdJoukko = new forms::DataGrid(this, "grdJoukko");
        grdJoukko->move(4600, 0, 4400, 3000);
        grdJoukko->DragDrop += [this](forms::Control* source, double, double) {
            pudotetut << source->key() + ": " + (*kortit)("Nimi").Value().toString();
        };
    }
};

class KortinRaahaus : public testtuki::AsiakaskortistoTesti {};

TEST_F(KortinRaahaus, APressOnTheBoundGridDragsItsCardOntoAnotherGrid)
{
    frmKortit& f = forms::get<frmKortit>();
    f.kortit = &KortistoRs;
    f.datKortisto->setRecordset(KortistoRs);
    f.grdRivit->setDataSource(f.datKortisto);
    f.Show();
    QApplication::processEvents();
    QTableView* nakyma = f.grdRivit->findChild<QTableView*>();
    QWidget* alue = nakyma->viewport();
    const QPoint solu = nakyma->visualRect(nakyma->model()->index(1, 0)).center();

    hiiri(alue, QEvent::MouseButtonPress, solu);
    EXPECT_EQ(forms::dragSource(), f.grdRivit);
    EXPECT_EQ(KortistoRs("Nimi").Value().toString(), "Berg Ky");
    // Over the third row on the way: the record set stays on the pressed card.
    hiiri(alue, QEvent::MouseMove, nakyma->visualRect(nakyma->model()->index(2, 0)).center());
    hiiri(alue, QEvent::MouseButtonRelease, kohdassa(alue, f.grdJoukko));
    EXPECT_EQ(f.pudotetut, QStringList({"grdRivit: Berg Ky"}));
    EXPECT_FALSE(f.grdRivit->editActive());

    // Shift with the press selects, it does not drag.
    hiiri(alue, QEvent::MouseButtonPress, solu, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(forms::dragSource(), nullptr);
    hiiri(alue, QEvent::MouseButtonRelease, solu, Qt::LeftButton, Qt::ShiftModifier);

    // The seam drops as the release does.
    KortistoRs.MoveFirst();
    f.grdRivit->Drag();
    EXPECT_TRUE(forms::dropOn(f.grdJoukko));
    EXPECT_EQ(f.pudotetut.last(), "grdRivit: Aalto Oy");
}

} // namespace
