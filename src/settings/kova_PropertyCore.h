#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <memory>

class XMLNode;

// The values of a property list are shared objects: containers hold the very
// objects they are given and hand them out again, so a change made through one
// holder shows to all. A date value likewise keeps the caller's date object.
class kova_PropertyCore;
using SharedDate = std::shared_ptr<QDateTime>;

// Value objects met so far in one search or one write, by identity.
using VisitedSet = QSet<const kova_PropertyCore*>;

// The base of the eight value kinds. Only its subclasses are ever made.
class kova_PropertyCore {
 public:
  virtual ~kova_PropertyCore() = default;
  kova_PropertyCore(const kova_PropertyCore&) = delete;
  kova_PropertyCore& operator=(const kova_PropertyCore&) = delete;

  // Whether `value` (the object itself, not an equal one) stands anywhere
  // below this value. Each container is entered once, so loops end.
  bool Contains(const std::shared_ptr<kova_PropertyCore>& value) const;
  // The step of that search over a shared visited set; a scalar holds
  // nothing and answers false, so does an absent set.
  virtual bool Contains(const std::shared_ptr<kova_PropertyCore>& value, VisitedSet* visited) const;

  virtual QString GetTypeAsString() const { return QString(); }
  virtual QString GetValueAsString() const { return QString(); }

  // The value's XML element, not yet attached anywhere; `depth` is 1 for the
  // root dictionary and one more per level of nesting. nullptr for a value
  // that has no element.
  virtual std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const;

 protected:
  kova_PropertyCore() = default;

  // The text without any line feed, carriage return, tab or space.
  static QString RemoveWhiteSpace(const QString& text);
};
