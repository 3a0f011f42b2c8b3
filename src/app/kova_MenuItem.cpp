/*
 * Routes a triggered item to MenuDispatch::Dispatch inside Guard::Run and keeps the caption rules,
 * by which LiteralCaption turns "A&B" into "A&&B" so that Qt shows a single "&".
 */
#include "app/kova_MenuItem.h"

#include "app/MenuDispatch.h"
#include "platform/Guard.h"

kova_MenuItem::kova_MenuItem(const QString& caption, QObject* parent) : QAction(parent) {
  setMenuRole(QAction::NoRole);
  SetCaption(caption);
  connect(this, &QAction::triggered, this, [this] {
    Guard::Run([this] { MenuDispatch::Dispatch(*this); });
  });
}

void kova_MenuItem::SetCaption(const QString& caption) {
  // A separator shows no text: some styles would draw the "-".
  const bool separator = caption == QLatin1String("-");
  // Set on both paths, so a separator that later gets a real caption becomes an ordinary item
  // again.
  setSeparator(separator);
  setText(separator ? QString() : caption);
}

bool MenuItemAutoEnables(const QAction& action) {
  const auto* item = qobject_cast<const kova_MenuItem*>(&action);
  return !item || item->AutoEnable();
}

QString LiteralCaption(const QString& text) {
  QString caption = text;
  return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}
