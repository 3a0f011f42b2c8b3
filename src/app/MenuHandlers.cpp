/*
 * Stores handlers by item name and calls them. Functions without an argument are wrapped so that
 * one map holds both kinds.
 */
#include "app/MenuHandlers.h"

void MenuHandlers::Add(const QString& itemName, Handler handler) {
  if (itemName.isEmpty() || !handler) return;
  handlers.insert(itemName, std::move(handler));
}

void MenuHandlers::Add(const QString& itemName, std::function<bool()> handler) {
  // Checked before wrapping: the lambda around an empty function would count as a handler and
  // throw when called.
  if (!handler) return;
  Add(itemName, Handler([handler = std::move(handler)](int) { return handler(); }));
}

std::optional<bool> MenuHandlers::Call(const QString& itemName, int index) const {
  if (itemName.isEmpty()) return std::nullopt;
  const Handler* handler = handlers.find(itemName);
  if (!handler) return std::nullopt;
  // A copy: the handler may replace its own registration.
  const Handler call = *handler;
  return call(index);
}
