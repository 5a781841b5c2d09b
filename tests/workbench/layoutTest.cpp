// The window's layout: what must stay readable whatever the size and the texts.
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLayout>

#include "workbench/workbenchFixture.h"

namespace {
// What the label's tooltip is when the mouse rests on it.
QString tooltipOf(QLabel* label) {
  QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(label, &e);
  return label->toolTip();
}
}  // namespace

TEST_F(Workbench, FooterKeepsEveryNumberAndFitsLongTexts) {
  w->resize(1024, 700);
  w->show();
  openXml(writeTurns("talk.xml", 2));
  QLabel* turns = get<QLabel>("laNofT");
  turns->setText("Number of turns is: 100000");
  QStringList many;
  for (int i = 1; i <= 400; ++i) many << QString::number(i);
  const QString list = "Replaced in turns: " + many.join(", ");
  get<QLabel>("laRinT")->setText(list);
  const QString far = "The AV-file talk.wav was not loaded: it is not in /" + QString(300, 'd');
  get<QLabel>("laAVfile")->setText(far);
  w->layout()->activate();
  QCoreApplication::processEvents();

  EXPECT_GE(turns->contentsRect().width(), turns->fontMetrics().horizontalAdvance(turns->text()));
  // The long texts neither widen the window nor hide: shortened, whole in the tooltip.
  EXPECT_EQ(w->width(), 1024);
  EXPECT_LE(w->minimumSizeHint().width(), 1024);
  EXPECT_EQ(tooltipOf(get<QLabel>("laRinT")), list);
  EXPECT_EQ(tooltipOf(get<QLabel>("laAVfile")), far);
  EXPECT_EQ(get<QLabel>("laAVfile")->text(), far);
  // A text that fits has no tooltip to repeat it.
  EXPECT_EQ(tooltipOf(get<QLabel>("laXMLfile")), QString());
}
