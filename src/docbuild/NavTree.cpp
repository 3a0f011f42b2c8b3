/*
 * Writes each source's project outline as a script that pushes one object holding the source's
 * name, a kind table, the overview pages and nested entry arrays. AddTreeFiles walks the set's
 * sources and calls Build, which runs a fresh TreeWriter over one outline. Entries give their kind
 * as a position, and the kind table fills up while the entries are written, so the entries are
 * produced before the text that precedes them. The outputs must already know which file names
 * their pages asked for, since a source without such names gets no tree.
 */
#include "docbuild/NavTree.h"

#include "docbuild/DocSetProcessor.h"
#include "docbuild/OverviewPages.h"
#include "docbuild/SearchIndex.h"
#include "pages/DocSetSourceContents.h"
#include "pages/ProjectOutline.h"
#include "pages/zobSourceDocOutput.h"
#include "model/rbElementCore.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QHash>
#include <QStringList>

namespace {

class TreeWriter {
 public:
  TreeWriter(const ProjectOutline& outline, const zobSourceDocOutput& output) : outline(outline), output(output) {}

  QByteArray Finish(const QString& source, const QList<std::pair<QString, QString>>& pages) {
    // The walk comes first because it fills kindNames, which the script lists ahead of the tree.
    // Node 0 is the root: its children become the top entries, the root itself is not written.
    QByteArray tree;
    AppendChildren(tree, 0);
    QByteArray out;
    out.reserve(tree.size() + 1024);
    out += "/* The project tree of these pages: its folders, modules and elements. */\n";
    out += "(self.ZobrinTree = self.ZobrinTree || []).push({\n\"source\":";
    SearchIndex::AppendStringLiteral(out, source);
    out += ",\n\"kinds\":[";
    for (qsizetype i = 0; i < kindNames.size(); ++i) {
      if (i > 0) out += ',';
      SearchIndex::AppendStringLiteral(out, kindNames[i]);
    }
    out += "],\n\"pages\":[";
    for (qsizetype i = 0; i < pages.size(); ++i) {
      out += i > 0 ? ",[" : "[";
      SearchIndex::AppendStringLiteral(out, pages[i].first);
      out += ',';
      SearchIndex::AppendStringLiteral(out, pages[i].second);
      out += ']';
    }
    out += "],\n\"tree\":";
    out += tree;
    out += "});\n";
    return out;
  }

 private:
  void AppendChildren(QByteArray& out, int node) {
    out += '[';
    bool first = true;
    for (const int child : outline.Nodes()[node].children) {
      if (!first) out += ",\n";
      first = false;
      AppendEntry(out, child);
    }
    out += ']';
    yieldPoint();
  }

  // The fields are told apart by position alone, so their order is part of the format. A folder
  // has no element: its kind code is 0, its link empty and its scope 0.
  void AppendEntry(QByteArray& out, int node) {
    const ProjectOutline::Node& entry = outline.Nodes()[node];
    const rbElementCore* element = entry.element.get();
    out += '[';
    SearchIndex::AppendStringLiteral(out, entry.name);
    out += ',';
    out += QByteArray::number(KindPosition(element ? element->GetTypeID() : 0));
    out += ',';
    SearchIndex::AppendStringLiteral(out, element ? output.ItemLink(element) : QString());
    out += ',';
    out += ScopeCode(element);
    if (!entry.children.isEmpty()) {
      out += ',';
      AppendChildren(out, node);
    }
    out += ']';
  }

  static char ScopeCode(const rbElementCore* element) {
    if (!element) return '0';
    const QString scope = element->GetScope();
    if (textEquals(scope, u"Private")) return '1';
    if (textEquals(scope, u"Protected")) return '2';
    return '0';
  }

  // Type code 0 stands for a folder.
  int KindPosition(qint64 typeCode) {
    // Positions follow the order in which the walk first meets each kind: for a folder, a class
    // and another folder the calls return 0, 1 and 0.
    const auto found = kinds.constFind(typeCode);
    if (found != kinds.constEnd()) return found.value();
    const int position = static_cast<int>(kindNames.size());
    // The position is the list's size before the append, so the hash and the list must grow
    // together.
    kinds.insert(typeCode, position);
    kindNames.append(typeCode == 0 ? QStringLiteral("Folder") : rbElementCore::GetElementTypeName(typeCode, false));
    return position;
  }

  const ProjectOutline& outline;
  const zobSourceDocOutput& output;
  QHash<qint64, int> kinds;
  QStringList kindNames;
};

}  // namespace

namespace NavTree {

QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output,
                 const QList<std::pair<QString, QString>>& pages) {
  return TreeWriter(contents.Outline(), output).Finish(contents.DisplayName(), pages);
}

void AddTreeFiles(const DocSetProcessor& processor) {
  const QList<std::pair<QString, QString>> pages =
      processor.Overviews() ? processor.Overviews()->TreeEntries() : QList<std::pair<QString, QString>>();
  const qint64 count = processor.CountSourceDocOutputs();
  for (qint64 i = 1; i <= count; ++i) {
    zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    const DocSetSourceContents* contents = processor.GetDocSetSourceContents(i);
    if (!output || !contents || output->NavTreeFileNames().isEmpty()) continue;
    const QByteArray tree = Build(*contents, *output, pages);
    // The tree is built once per source, and each name asked for gets the same bytes.
    for (const QString& name : output->NavTreeFileNames()) output->AddDataFile(name, tree);
    yieldPoint();
  }
}

}  // namespace NavTree
