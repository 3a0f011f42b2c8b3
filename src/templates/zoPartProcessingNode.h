#pragma once

#include "templates/TemplateNode.h"

#include "selection/zobElementSet.h"

#include <QList>
#include <vector>

class rbConstant;
class rbElement;
class rbElementCore;
class rbEnum;
class rbStructure;
class rbSubElement;

// The base of the nodes that run over the parts of an item (loops and
// sub-pages). Each part loop runs the body once per part with the current
// item unchanged; the part's data is in item-info entries set for the pass
// and put back afterwards. None of them takes the enclosing loop pass: they
// number their own passes.
class zoPartProcessingNode : public NamedNode {
 public:
  // One entry of a pass. Its value is a text of the project, encoded when
  // the pass sets it, unless it is marked as the engine's own markup (a
  // link address).
  struct PassEntry {
    CIKey name;
    QString value;
    bool isMarkup = false;
  };
  // The entries of one pass, in the order they are set.
  using PassEntries = QList<PassEntry>;

  // One pass per attribute of the item's attribute clause, in order:
  // "ATTRIBUTE_NAME" and "ATTRIBUTE_VALUE" (unquoted, empty without one),
  // "ATTRIBUTE_DEPRECATED" ("1" for a "Deprecated" attribute, else empty)
  // and "ATTRIBUTE_LINK", the link of the page of the type the value names
  // (empty when the set documents none).
  void ProcessAttributes(QString& out, const rbCore& item, const DocSetSourceContents* contents, ItemInfo& info,
                         zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  virtual void ProcessBreadCrumbLinks(QString& out, const rbCore* item, const DocSetSourceContents* contents,
                                      ItemInfo& info, zobSourceDocOutput* output,
                                      TemplateBuildServices& processor) const;
  virtual void ProcessCommentLines(QString& out, const rbSubElement& member, const DocSetSourceContents* contents,
                                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  virtual void ProcessConstantInstances(QString& out, const rbConstant& constant, const DocSetSourceContents* contents,
                                        ItemInfo& info, zobSourceDocOutput* output,
                                        TemplateBuildServices& processor) const;
  virtual void ProcessEnumValues(QString& out, const rbEnum& enumeration, const DocSetSourceContents* contents,
                                 ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // One pass per page of the source's info module, the fields document
  // left out: "PAGE_NAME" is set, and the body runs for the page as a note,
  // as an INFO_NOTE block runs for its page. Names in skipped are passed by.
  virtual void ProcessInfoPages(QString& out, const DocSetSourceContents* contents, const QStringList& skipped,
                                ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // One pass per item of the source that is not documented, in manifest
  // order, with "NOT_DOCUMENTED_NAME", "NOT_DOCUMENTED_KIND" (the manifest's
  // type word) and "NOT_DOCUMENTED_REASON" set; the current item is kept.
  virtual void ProcessNotDocumented(QString& out, const rbCore* item, const DocSetSourceContents* contents,
                                    ItemInfo& info, zobSourceDocOutput* output,
                                    TemplateBuildServices& processor) const;
  virtual void ProcessInterfaces(QString& out, const rbElement& element, const DocSetSourceContents* contents,
                                 ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // One pass per element of the kind declared directly inside the element
  // (a module's classes, interfaces, modules and the other kinds), in set
  // order. The body runs for the nested element, so its name, kind and note
  // read as on its own page; "LINK" is set to the link of its page.
  virtual void ProcessNestedElements(QString& out, const rbElementCore& element, qint64 elementTypeCode,
                                     const DocSetSourceContents* contents, ItemInfo& info,
                                     zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // One pass per element of the list, run for that element as a nested
  // element's pass is, with "LINK" set to the link of its page: the known
  // subclasses of a class, the classes implementing an interface.
  virtual void ProcessRelatedElements(QString& out, const ElementVector& elements, const DocSetSourceContents* contents,
                                      ItemInfo& info, zobSourceDocOutput* output,
                                      TemplateBuildServices& processor) const;
  // One pass per project superclass of the element, nearest first, run for
  // the members the element inherits from it (an InheritedMembers set named
  // as the superclass), with "LINK" set to the link of the superclass's page.
  virtual void ProcessSuperclasses(QString& out, const rbElementCore& element, const DocSetSourceContents* contents,
                                   ItemInfo& info, zobSourceDocOutput* output,
                                   TemplateBuildServices& processor) const;
  virtual void ProcessNoteLines(QString& out, const rbCore& item, const DocSetSourceContents* contents, ItemInfo& info,
                                zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // One pass per named section of the element's note, in note order: the
  // sections of its own note, then its unmarked notes. "SECTION_NAME" is
  // set, "UNMARKED_NOTE" too for a section that only an unmarked note made,
  // and the body runs for the section's text as a note. Names in skipped
  // are passed by.
  virtual void ProcessNoteSections(QString& out, const rbElementCore& element, const QStringList& skipped,
                                   const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                                   TemplateBuildServices& processor) const;
  virtual void ProcessParameterInfo(QString& out, const rbSubElement& member, const DocSetSourceContents* contents,
                                    ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  virtual void ProcessParameters(QString& out, const rbSubElement& member, const DocSetSourceContents* contents,
                                 ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  virtual void ProcessSharedNotePartLines(QString& out, const rbCore& item, const DocSetSourceContents* contents,
                                          ItemInfo& info, zobSourceDocOutput* output,
                                          TemplateBuildServices& processor) const;
  virtual void ProcessStructureValues(QString& out, const rbStructure& structure, const DocSetSourceContents* contents,
                                      ItemInfo& info, zobSourceDocOutput* output,
                                      TemplateBuildServices& processor) const;
  // The members of one kind, each run with its index as the pass; no
  // entries, no layout.
  virtual void ProcessSubelements(QString& out, const rbElementCore& element, qint64 memberTypeCode,
                                  const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                                  TemplateBuildServices& processor) const;

 protected:
  using NamedNode::NamedNode;

  // One pass: the entries set (texts encoded), the body run for the item
  // into out, the entries put back, one yield.
  void RunPass(QString& out, const PassEntries& entries, const rbCore* item, const DocSetSourceContents* contents,
               qint64 pass, ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // Passes that set entries of the same names, run one after another: what
  // the entries held before the first is put back after the last (when the
  // run ends), not after each pass, so a pass costs no search for what to
  // put back. Each pass sets the entries as RunPass does.
  class PassRun {
   public:
    PassRun(const zoPartProcessingNode& node, ItemInfo& info, const PassEntries& entries);
    ~PassRun();
    PassRun(const PassRun&) = delete;
    PassRun& operator=(const PassRun&) = delete;
    void Run(QString& out, const PassEntries& entries, const rbCore* item, const DocSetSourceContents* contents,
             qint64 pass, zobSourceDocOutput* output, TemplateBuildServices& processor);

   private:
    const zoPartProcessingNode& pNode;
    ItemInfo& pInfo;
    std::vector<CIKey> pNames;
    QStringList pPrevious;
  };

  // One pass per line of the text (cut at line feeds only), numbered from 0;
  // an empty text has no lines.
  void RunLinePasses(QString& out, const QString& text, const QString& entryName, const rbCore& item,
                     const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                     TemplateBuildServices& processor) const;
};
