// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/runLogView.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The end of a long log is what matters; the whole of it stays in the file.
constexpr qint64 kShownBytes = 1 << 20;
}  // namespace

// The number of paths decides how reload() works, while the title names just the first. The view
// must exist before reload(), which runs once here so that text appears before the first tick.
RunLogView::RunLogView(const QStringList& logPaths, QWidget* parent) : QDialog(parent), paths_(logPaths) {
  setObjectName(QStringLiteral("dlRunLog"));
  setWindowTitle(tr("Run log - %1").arg(QFileInfo(logPaths.value(0)).fileName()));
  resize(800, 500);
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("meRunLog"));
  text_->setReadOnly(true);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  text_->setFont(mono);
  layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // A Close button has the reject role, hence rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, &RunLogView::reload);
  timer_.start();
  reload();
}

void RunLogView::reload() {
  if (paths_.size() == 1) {
    QFile f(paths_.first());
    if (!f.open(QIODevice::ReadOnly)) {
      // -2 can equal no file size: the message is set once, and a log that becomes readable is
      // loaded even if empty.
      if (shownSize_ != -2)
        text_->setPlainText(tr("The log %1 cannot be read: %2").arg(paths_.first(), f.errorString()));
      shownSize_ = -2;
      return;
    }
    if (f.size() == shownSize_) return;
    shownSize_ = f.size();
    // A log of 3 MiB is read from 2 MiB onwards.
    if (f.size() > kShownBytes) f.seek(f.size() - kShownBytes);
    QScrollBar* bar = text_->verticalScrollBar();
    // Taken before the text is replaced, so only a view already at its end follows the log.
    const bool atEnd = bar->value() == bar->maximum();
    text_->setPlainText(QString::fromUtf8(f.readAll()));
    if (atEnd) bar->setValue(bar->maximum());
    return;
  }
  // Several logs: each under its name, those that exist; a task not yet started has none.
  qint64 total = 0;
  // A missing file has size 0 and still counts 1: sizes 100, 0 and 50 give 153.
  for (const QString& path : paths_) total += QFileInfo(path).size() + 1;
  if (total == shownSize_) return;
  shownSize_ = total;
  // Four logs get 262144 bytes each; 1000 would get 1048, so the minimum of 4096 applies. The
  // inner qMax prevents division by zero.
  const qint64 each = qMax<qint64>(4096, kShownBytes / qMax<qsizetype>(1, paths_.size()));
  QString text;
  for (const QString& path : paths_) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    if (f.size() > each) f.seek(f.size() - each);
    text += QStringLiteral("==== %1 ====\n").arg(QFileInfo(path).fileName()) + QString::fromUtf8(f.readAll());
    // Keeps the next heading at the start of a line.
    if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  }
  if (text.isEmpty()) text = tr("No task has written a log yet.");
  QScrollBar* bar = text_->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  text_->setPlainText(text);
  if (atEnd) bar->setValue(bar->maximum());
}
