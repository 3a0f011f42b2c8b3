/*
 * Builds the details area and keeps its scroll bar and panel holder in step. The scroll bar owns
 * the position: the wheel and a change of panel set its value, and its valueChanged signal then
 * moves the holder. In the other direction the holder reports its scroll size, which becomes the
 * bar's maximum.
 */
#include "mainwindow/RightContainer.h"

#include "mainwindow/DetailsDummyContainer.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kWidth = 1358;
constexpr int kHeight = 759;

// A filled rectangle with a one-pixel border.
class Rectangle : public QWidget {
 public:
  Rectangle(QWidget* parent, QColor fill, QColor border) : QWidget(parent), fill(fill), border(border) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.fillRect(rect(), fill);
    g.setPen(border);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so without the adjustment the right and bottom lines would fall outside the widget.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor fill, border;
};

}  // namespace

RightContainer::RightContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cc_Content"));
  setFocusPolicy(Qt::NoFocus);
  resize(kWidth, kHeight);

  auto* back = new Rectangle(this, QColor(0xF3, 0xF3, 0xF3), QColor(0xC3, 0xC3, 0xC3));
  back->setObjectName(QStringLiteral("Rectangle2"));
  back->setGeometry(-3, -2, 1361, 738);
  scrollBar = new QScrollBar(Qt::Vertical, this);
  scrollBar->setObjectName(QStringLiteral("ScrollBar1"));
  scrollBar->setGeometry(1342, 0, 16, 736);
  // A provisional maximum, replaced when the holder first reports its scroll size.
  scrollBar->setRange(0, 100);
  scrollBar->setValue(0);
  scrollBar->setSingleStep(20);
  scrollBar->setPageStep(700);
  scrollBar->setTracking(true);
  holder = new DetailsDummyContainer(this);
  holder->setObjectName(QStringLiteral("DetailsDummyContainer1"));
  holder->setGeometry(0, 0, 1344, 736);
  auto* strip = new Rectangle(this, Qt::white, QColor(0xC3, 0xC3, 0xC3));
  strip->setObjectName(QStringLiteral("Rectangle1"));
  strip->setGeometry(-3, 735, 1361, 25);
  lastAction = new QLabel(strip);
  lastAction->setObjectName(QStringLiteral("st_LastAction"));
  lastAction->setGeometry(10, 2, 1337, 20);
  lastAction->setStyleSheet(QStringLiteral("color: #878787"));
  lastAction->setText(QString());  // emptied when it opens; nothing writes to it
  // The bar starts at column 1342 and the holder ends at column 1343, so the bar must lie on top
  // to be whole.
  scrollBar->raise();

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*back, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*scrollBar, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*holder, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*strip, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
  auto* stripAnchors = new Anchors(*strip);
  stripAnchors->Anchor(*lastAction, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

  connect(scrollBar, &QScrollBar::valueChanged, holder,
          [this](int position) { Guard::Run([this, position] { holder->ScrollTo(position); }); });
  // When the new maximum is below the current value, Qt lowers the value too, and the resulting
  // valueChanged scrolls the holder back.
  connect(holder, &DetailsDummyContainer::ScrollSizeChanged, this,
          [this] { scrollBar->setMaximum(holder->ScrollSize()); });
  connect(holder, &DetailsDummyContainer::ContentsReplaced, this, [this] { scrollBar->setValue(0); });
  connect(holder, &DetailsDummyContainer::ContentsRemoved, this, [this] { scrollBar->setValue(0); });
  connect(holder, &DetailsDummyContainer::MouseWheel, this,
          [this](int, int deltaY) { Guard::Run([this, deltaY] { OnMouseWheel(deltaY); }); });
}

void RightContainer::OnMouseWheel(int deltaY) {
  // From 100, a deltaY of 3 gives 115; a deltaY of -30 gives -50, which is bounded to 0.
  const int wanted = scrollBar->value() + kWheelStep * deltaY;
  scrollBar->setValue(qBound(0, wanted, scrollBar->maximum()));
}
