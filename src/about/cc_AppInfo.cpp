/*
 * Shows the running application's identity in fixed-position labels. The constructor puts
 * placeholder texts in place, and Event_Open replaces them with values from the application
 * object. A press on the address label goes through l_URL_MouseDown to the desktop's URL opener.
 */
#include "about/cc_AppInfo.h"

#include "about/ClickableLabel.h"
#include "updateinfo/kova_AppVersionInfo.h"
#include "app/kova_Application.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"

#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace {

// Wrapped labels are aligned to the top so that their text grows downwards; single lines are
// centred both ways. Returns the label so that creation and styling fit in one expression.
QLabel* CentredLabel(QLabel* label, int pointSize, const QRect& geometry, bool wrap) {
  QFont sized = label->font();
  sized.setPointSize(pointSize);
  label->setFont(sized);
  label->setAlignment(wrap ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
  label->setWordWrap(wrap);
  label->setGeometry(geometry);
  return label;
}

// The text with its first `placeholder` replaced, as plain text.
QString ReplaceFirst(QString text, const QString& placeholder, const QString& value) {
  // A text without the placeholder comes back unchanged.
  const qsizetype at = text.indexOf(placeholder);
  if (at >= 0) text.replace(at, placeholder.size(), value);
  return text;
}

bool StartsWithLower(const QString& text, const QString& prefix) {
  // The prefix must be given in lower case, since only the text is lowered. A text shorter than
  // the prefix never matches.
  return text.left(prefix.size()).toLower() == prefix;
}

}  // namespace

cc_AppInfo::cc_AppInfo(QWidget* parent) : QWidget(parent) {
  resize(426, 401);
  l_AppName = CentredLabel(new QLabel(QStringLiteral("AppName"), this), 16, {0, 4, 426, 27}, false);
  l_Version = CentredLabel(new QLabel(QStringLiteral("Version"), this), 12, {0, 32, 426, 20}, false);
  l_Copyright = CentredLabel(new QLabel(kCopyrightTemplate, this), 12, {0, 64, 426, 72}, true);
  l_URL = new ClickableLabel(QStringLiteral("URL"), 0x1F27C0, this);
  // Styled in a separate step because the helper returns a QLabel pointer, which would not fit the
  // ClickableLabel member.
  CentredLabel(l_URL, 12, {0, 132, 426, 32}, false);
  c_Icon = new QLabel(this);
  c_Icon->setGeometry(149, 191, 128, 128);
  c_Icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l_other = CentredLabel(new QLabel(QStringLiteral("..."), this), 12, {0, 331, 426, 62}, true);
  l_other->setText(QString());

  connect(l_URL, &ClickableLabel::MouseDown, this,
          [this](int x, int y) { Guard::Run([&] { l_URL_MouseDown(x, y); }); });
}

void cc_AppInfo::Event_Open() {
  kova_Application* app = kova_Application::Current();
  // Without an application object the placeholder texts stay.
  if (!app) return;
  l_AppName->setText(app->GetDisplayName());
  // Replaces the placeholders in the label's current text, so this works once: a second call finds
  // no %1 or %2 and leaves the line alone.
  l_Copyright->setText(ReplaceFirst(l_Copyright->text(), QStringLiteral("%1"), app->GetCopyRightYearsText()));
  l_Copyright->setText(ReplaceFirst(l_Copyright->text(), QStringLiteral("%2"), app->GetCompanyName()));
  l_Version->setText(app->RunningAppVersionInfo()->VersionString());
  l_URL->setText(app->GetCompanyURL());
  if (const std::shared_ptr<QPixmap> icon = app->Get128x128IconImage()) c_Icon->setPixmap(*icon);
}

void cc_AppInfo::SetOtherText(const QString& text) { l_other->setText(text); }

bool cc_AppInfo::l_URL_MouseDown(int /*x*/, int /*y*/) {
  const QString text = l_URL->text();
  // The label still holds its placeholder, so there is no address to open.
  if (text.compare(QStringLiteral("URL"), Qt::CaseInsensitive) == 0) return false;
  if (StartsWithLower(text, QStringLiteral("http://")) || StartsWithLower(text, QStringLiteral("https://")))
    DesktopActions::current().OpenUrl(QUrl(text));
  else
    DesktopActions::current().OpenUrl(QUrl(QStringLiteral("http://") + text));
  return false;
}
