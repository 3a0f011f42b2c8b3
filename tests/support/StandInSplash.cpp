/*
 * Builds the whole splash in its constructor, as a column of centred labels on a pale background.
 * The texts come from the current kova_Application when there is one, while AppIdentity gives the
 * version and the fallback name. The size is fixed once, at the end, so that whoever shows the
 * window can place it beforehand.
 */
#include "support/StandInSplash.h"

#include "app/AppResources.h"
#include "app/kova_Application.h"
#include "platform/AppIdentity.h"

#include <QLabel>
#include <QVBoxLayout>

StandInSplash::StandInSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  // Closing the window deletes it, so it must be created with new and not used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("win_Splash"));
  setAutoFillBackground(true);
  QPalette shade = palette();
  shade.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
  setPalette(shade);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 24);
  layout->setSpacing(8);

  auto* icon = new QLabel(this);
  icon->setPixmap(AppResources::ZobrinAppIcon121x128());
  icon->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);

  const kova_Application* app = kova_Application::Current();
  // The fallback serves two cases: no application object, and one whose display name is empty.
  const QString name = app && !app->GetDisplayName().isEmpty() ? app->GetDisplayName() : AppIdentity::displayName();
  auto* title = new QLabel(name, this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  const AppVersion version = AppIdentity::version();
  auto* versionLabel = new QLabel(
      QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.bug), this);
  versionLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(versionLabel);

  if (app) {
    auto* years = new QLabel(QStringLiteral("\u00A9 ") + app->GetCopyRightYearsText() + QLatin1Char(' ') +
                                 app->GetCompanyName(),
                             this);
    years->setAlignment(Qt::AlignCenter);
    layout->addWidget(years);
  }
  // Must follow the last label, since the hint comes from the layout's contents. Each dimension
  // takes the larger value: a hint of 280 by 300 gives 320 by 300.
  setFixedSize(sizeHint().expandedTo(QSize(320, 240)));
}
