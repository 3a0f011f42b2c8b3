#pragma once

#include "docbuild/LanguageReferenceLinks.h"
#include "docbuild/RememberedAnswers.h"
#include "pages/LanguageScopes.h"
#include "platform/CIDictionary.h"
#include "platform/FileLocation.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateNode.h"
#include "templates/zobTemplateSet.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class DocSetSourceContents;
class OtherReferencedInfo;
class OverviewPages;
class RenderObserver;
class SourceCodeTable;
class SQLiteDatabase;
class TypeLinkTable;
class zobDocSetOptions;
class zobSourceDocOutput;

// One documentation set rendered into pages held in memory. The processor is
// the root of the build's template tree: its constructor loads the set's
// options and sources, chooses the template set and style, parses the main
// template once, renders every source into a page output, replaces the
// link placeholders of every page and adds the search indexes the pages
// asked for. Once constructed it only answers
// questions; the build thread writes what it holds.
//
// Source folder names are made unique within the set: names equal without
// regard to case, or equal to a file written beside the source folders
// ("index.html", "Zobrin_style.css"), get "-2", "-3", ... in source order,
// and every link and the multi-source index use the output's name.
class DocSetProcessor : public TemplateNode, public TemplateBuildServices {
 public:
  // The link of a type found nowhere (placeholders: templates/LinkPlaceholder.h).
  static inline const QString kLinkNotFound = QStringLiteral("ZOB_LinkNotFound.html");
  // The file of a template set that holds its main template.
  static inline const QString kMainTemplateFileName = QStringLiteral("index.html");

  // Does all the work. Without a database nothing is loaded or raised.
  // Raises BadParametersException for an id below 1,
  // TemplateProcessingException when the template set is missing or the
  // style blank; a fault of the main template names "index.html" as its
  // file. It passes on whatever loading, parsing, rendering and the
  // referenced sets' processors raise.
  //
  // With LinksResolved::WhenWritten the pages keep their link placeholders,
  // and whoever writes them replaces them page by page (ResolvedPageUtf8),
  // so that no page is held twice, with and without its links.
  //
  // An observer is told when the sources' outputs are made, before their
  // pages render (RenderObserver), on this thread.
  //
  // Built-in types link as `referenceLinks` says, unless the set's option
  // "noLanguageReferenceLinks" leaves them unlinked.
  enum class LinksResolved { InConstructor, WhenWritten };
  DocSetProcessor(SQLiteDatabase* db, qint64 docSetID, bool includeComments, bool loadReferencedSets,
                  LinksResolved links = LinksResolved::InConstructor, RenderObserver* observer = nullptr,
                  const LanguageReferenceLinks& referenceLinks = LanguageReferenceLinks());
  ~DocSetProcessor() override;

  // --- what the template nodes ask ---
  bool IncludeComments() const override { return pIncludeComments; }
  bool DocSetOptionAsBoolean(const QString& name) const override;
  // A built-in type's reference address (while the set links to the
  // reference), a placeholder for a type this set or a referenced set
  // documents, or the empty text. A type of the set comes before a
  // built-in type of the same name only where the name is one of the
  // framework's further names (GivesWayToProjectTypes).
  QString BuildTypeLinkText(const QString& typeName) const override;
  // The same for a name written inside the element of that full name, its
  // array marker left out: the first of the element's own types, those of
  // its modules from the innermost outward, and the global name that this
  // set or a referenced set knows; a name known nowhere inside answers as
  // BuildTypeLinkText answers it. A name none of these find is then looked
  // for as the language finds it further (ScopedNames::
  // ResolveInInheritedScopes over the set's sources), then among the
  // built-in names without a "Global." before it and the types a built-in
  // superclass declares.
  QString BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const override;
  QString LinkedParameters(const QString& parameters, const QString& scopeFullName) const override;
  // The cores of the thread budget, unless the set converts Markdown: the
  // converter and its memo belong to the build's thread.
  int RenderThreads() const override { return pRenderThreads; }
  std::unique_ptr<TemplateBuildServices> ForRenderThread() const override;
  // Read once before the pages render; safe on any thread.
  const ItemSourceCode* SourceCodeOf(const rbCore& item) const override;

  // The link the name had before the framework's further built-in names
  // were known: a built-in name of the five lists, else a type of this set
  // or a referenced set, as a placeholder; "" for none.
  QString LinkBeforeFurtherBuiltIns(const QString& name) const;
  // BuildScopedTypeLinkText's answer worked out afresh; safe on any thread.
  QString ResolveScopedTypeLink(const QString& typeName, const QString& scopeFullName) const;
  // The option as a Boolean, read from the loaded options; none before they
  // are loaded. Safe on any thread.
  std::optional<bool> StoredOptionAsBoolean(const QString& name) const;

  // --- what the build thread asks ---
  virtual qint64 CountDocSetSources() const;
  virtual qint64 CountSourceDocOutputs() const;
  virtual bool CreateAuxFiles(const FileLocation& folder) const;
  // The template set's auxiliary files, names and contents, in the order
  // CreateAuxFiles copies them; none without a template set.
  std::vector<std::pair<QString, QByteArray>> AuxFiles() const;
  virtual QString DocSetDisplayName() const { return pDocSetDisplayName; }
  virtual qint64 GetDocSetID() const { return pDocSetID; }
  // 1-based; nullptr outside the range.
  virtual DocSetSourceContents* GetDocSetSourceContents(qint64 index1) const;
  virtual zobSourceDocOutput* GetSourceDocOutput(qint64 index1) const;
  virtual QString GetStyleContents() const;
  // Whether a source of this set or a referenced set knows the type.
  virtual bool HasItemType(const QString& name) const;
  // The link to the type's page as seen from a page of the output, or from
  // outside the set when there is no output, ready for an href: folder and
  // file names percent-encoded (a built-in type's address as the table
  // gives it); empty when no page has it.
  virtual QString LookupTypeLink(const QString& typeName, const zobSourceDocOutput* output) const;
  virtual QString MultiSourceIndexTemplateContents() const;
  virtual QString TopLevelFolderName() const;
  // How long the constructor took to load the set's options and sources
  // (the referenced sets' processors included), before it rendered; for
  // the build's phase times.
  qint64 LoadingNanoseconds() const { return pLoadingNanoseconds; }

  // The type names any source of this set knows, each once (case ignored).
  QStringList KnownTypeNames() const;
  // The link of every type name this set or a referenced set knows, as seen
  // from the output's pages (LookupTypeLink). Only on the build's thread.
  TypeLinkTable TypeLinksSeenFrom(const zobSourceDocOutput& output) const;
  // A page's text as written: every placeholder with a name becomes the
  // link to its type's page, or the page of types found nowhere; one
  // without a name or an end stays. Reads only what the pages recorded and
  // the table: safe on any thread once the pages are rendered, and passes
  // no yield point.
  static QByteArray ResolvedPageUtf8(const QByteArray& text, const zobSourceDocOutput& output,
                                     const TypeLinkTable& typeLinks);

  // The link with each path segment percent-encoded (EncodeLinkPath); a
  // scheme and "://" at its start stay, and "#" survives in the last
  // segment, for a link whose file name holds none.
  static QString EncodeLink(const QString& link);

 private:
  void LoadDocSetData(SQLiteDatabase* db);
  // The address of the built-in type's reference page; empty for a name that
  // is none, or when the set does not link to the reference. Safe on any
  // thread.
  QString BuiltInTypeURL(const QString& name) const { return pReferenceLinks.URL(name); }
  void LoadOtherReferencedDocSetsInfo(SQLiteDatabase* db);
  void ProcessDocSet(LinksResolved links, RenderObserver* observer);
  // Renders the main page of every source, and with it every other page,
  // into outputs made anew.
  void RenderSources(RenderObserver* observer);
  void MakeSourceDocOutputs();
  // Hands the set's Markdown texts to the build's conversion memo at once,
  // so that they convert in parallel before the pages ask for them.
  void ConvertMarkdownAhead() const;
  void ResolveLinks();
  void ResolveLinksForOutput(zobSourceDocOutput& output);
  // Hands the loaded sources, referenced sets and rendered pages to
  // BackgroundRelease, leaving them empty.
  void ReleaseInBackground() noexcept;

  QString pDocSetDisplayName;
  qint64 pDocSetID = 0;
  std::unique_ptr<zobDocSetOptions> pDocSetOptions;
  std::vector<std::unique_ptr<DocSetSourceContents>> pDocSetSourceContents;
  bool pIncludeComments = false;
  qint64 pLoadingNanoseconds = 0;
  std::vector<std::unique_ptr<OtherReferencedInfo>> pOtherReferencedDocSetInfos;
  std::vector<std::unique_ptr<zobSourceDocOutput>> pSourceDocOutputs;
  LanguageReferenceLinks pReferenceLinks;  // set before anything renders
  QString pStyleName;
  zobTemplateSetRef pTemplateSet;
  // The build thread's remembered answers; a thread that renders passes
  // keeps its own (RenderThreadServices).
  mutable RememberedAnswers pAnswers;
  int pRenderThreads = 1;
  // Made before the pages render, from the sources' hierarchies.
  LanguageScopes pLanguageScopes;
  // With the set's option "Show Source Code": what the sources' projects
  // say of their items, read as the set is loaded.
  std::unique_ptr<SourceCodeTable> pSourceCode;
  // The overview pages the template set has; none when it has none.
  std::unique_ptr<OverviewPages> pOverviewPages;

 public:
  // The overview pages every source gets; null when the set has none.
  const OverviewPages* Overviews() const { return pOverviewPages.get(); }
};
