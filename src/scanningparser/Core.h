#pragma once

#include <QString>
#include <QStringView>

namespace kova_ScanningParser::Components {

// The base of every component: what the last Process captured, whether it
// matched, and how the processor treats it (its qualifier flags). The base
// Process never matches.
class Core {
 public:
  // Qualifier flags; only these two bits count.
  static constexpr qint64 Required = 1;   // running and not matching fails the run
  static constexpr qint64 Dependent = 2;  // runs only after a component that matched

  Core(const QString& identifier, qint64 qualifier);
  virtual ~Core() = default;

  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  virtual void ClearContents();
  virtual void ClearMatch();
  virtual QString Contents() const;
  virtual QString Identifier() const;
  virtual bool IsDependent() const;
  virtual bool IsOptional() const;

  // Consumes a prefix of the text and returns the rest, a view into `text`.
  // Every kind begins by clearing contents and match flag, so it never reports
  // the state of an earlier text.
  virtual QStringView Process(QStringView text);

  virtual bool WasMatched() const;

 protected:
  QString pContents;
  QString pIdentifier;
  qint64 pQualifier = 0;
  bool pWasMatched = false;
};

}  // namespace kova_ScanningParser::Components
