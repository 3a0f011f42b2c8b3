#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <functional>
#include <optional>

// The handlers of one level (the application or one window), found by item
// name without regard to case. A handler answers True when it dealt with the
// command; it receives the chosen item's index (0 for items without one).
class MenuHandlers {
 public:
  using Handler = std::function<bool(int index)>;

  void Add(const QString& itemName, Handler handler);
  void Add(const QString& itemName, std::function<bool()> handler);
  void Remove(const QString& itemName) { handlers.remove(itemName); }

  bool Has(const QString& itemName) const { return handlers.hasKey(itemName); }
  // Calls the handler of the name: nullopt without one, else its answer.
  std::optional<bool> Call(const QString& itemName, int index) const;
  QStringList Names() const { return handlers.keys(); }

 private:
  CIDictionary<Handler> handlers;
};

// A level that registers handlers and takes part in the enabling pass: the
// application and each document window.
class MenuHandlerHost {
 public:
  virtual ~MenuHandlerHost() = default;

  MenuHandlers& Handlers() { return menuHandlers; }
  const MenuHandlers& Handlers() const { return menuHandlers; }

  // This level's part of the enabling pass, after the items with automatic
  // enabling were turned on.
  virtual void Event_EnableMenuItems() {}

 private:
  MenuHandlers menuHandlers;
};
