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

RunLogView::RunLogView(const QString& logPath, QWidget* parent) : QDialog(parent), path_(logPath) {
  setObjectName(QStringLiteral("dlRunLog"));
  setWindowTitle(QStringLiteral("Run log - ") + QFileInfo(logPath).fileName());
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
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, &RunLogView::reload);
  timer_.start();
  reload();
}

void RunLogView::reload() {
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) {
    if (shownSize_ != -2)
      text_->setPlainText(QStringLiteral("The log %1 cannot be read: %2").arg(path_, f.errorString()));
    shownSize_ = -2;
    return;
  }
  if (f.size() == shownSize_) return;
  shownSize_ = f.size();
  if (f.size() > kShownBytes) f.seek(f.size() - kShownBytes);
  QScrollBar* bar = text_->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  text_->setPlainText(QString::fromUtf8(f.readAll()));
  if (atEnd) bar->setValue(bar->maximum());
}
