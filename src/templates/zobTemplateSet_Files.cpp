// The operations of a template set that reach beyond memory: copying its
// auxiliary files, exporting it as a folder, filling the styles popup.

#include "platform/KillableThread.h"
#include "platform/PopupMenu.h"
#include "templates/WriteNewFile_p.h"
#include "templates/zobTemplateSet.h"

namespace {

bool IsUsableFolder(const FileLocation& folder) { return !folder.isNone() && folder.isFolder(); }

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Checked on the bytes, so an image is not decoded only to be found not blank.
bool IsBlank(const QByteArray& bytes) { return bytes.trimmed().isEmpty(); }

// Writes the dictionary's entries from the last to the first, each under its
// name with the suffix, until one fails.
template <typename WriteOne>
bool WriteBackwards(const CIDictionary<QByteArray>& entries, const QString& suffix, WriteOne writeOne) {
  for (qsizetype i = entries.count() - 1; i >= 0; --i) {
    if (!writeOne(entries.keyAt(i) + suffix, entries.valueAt(i))) return false;
    yieldPoint();
  }
  return true;
}

}  // namespace

bool zobTemplateSet::CreateAuxFiles(const FileLocation& folder) const {
  if (!IsUsableFolder(folder)) return false;
  bool allWritten = true;
  for (const auto& [name, contents] : pAuxFiles) {
    // An empty or blank text is copied as it is; a blank name is not.
    if (IsBlank(name) || !WriteNewFile(folder, name, contents)) allWritten = false;
    yieldPoint();
  }
  return allWritten;
}

bool zobTemplateSet::ExportContents(const FileLocation& folder, const QString& fileName, const QByteArray& text) const {
  if (!IsUsableFolder(folder)) return false;
  if (IsBlank(fileName) || IsBlank(text)) return false;
  return WriteNewFile(folder, fileName, text);
}

bool zobTemplateSet::Export(const FileLocation& folder) const {
  if (!pMainTemplate.isEmpty() && !ExportContents(folder, QStringLiteral("index.html"), pMainTemplate)) return false;
  if (!pMultiSourceIndex.isEmpty() &&
      !ExportContents(folder, QStringLiteral("multi_source_index.html"), pMultiSourceIndex))
    return false;

  const auto writeOne = [&](const QString& fileName, const QByteArray& text) {
    return ExportContents(folder, fileName, text);
  };
  return WriteBackwards(pAuxFiles, QString(), writeOne) && WriteBackwards(pStyles, QStringLiteral(".css"), writeOne) &&
         WriteBackwards(pSubPageTemplates, QStringLiteral(".html"), writeOne);
}

QStringList zobTemplateSet::StyleNames() const {
  QStringList names;
  for (const auto& entry : pStyles) names.append(entry.first);
  return names;
}

void zobTemplateSet::PopulateStylesPopup(PopupMenu& popup) const {
  if (popup.RowCount() > 0) popup.RemoveAllRows();
  for (const QString& name : StyleNames()) {
    popup.AddRow(name);
    yieldPoint();
  }
  // A combo box selects its first row by itself; the styles popup starts
  // with none.
  popup.SetSelectedIndex(-1);
}
