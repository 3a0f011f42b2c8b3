#pragma once

#include "templates/TemplateNode.h"

// IF: its block appears when its condition holds.
class ConditionalNode : public NamedNode {
 public:
  ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                  const TemplateBlock& block);

  QString ContentName() const { return pContentName; }
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  // The condition for the item, "~" applied; false without source contents.
  bool Evaluate(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                const TemplateBuildServices& processor) const;
  // LOOPPASS<n, LOOPPASS>n or LOOPPASS=n against the pass.
  bool EvaluateLoopPass(qint64 loopPass) const;
  // The conditions on what the build read of the item's source code.
  bool HasSourcePart(const rbCore* item, const TemplateBuildServices& processor) const;
  QString TestWalk() const override;

 private:
  // The condition words this node can answer itself, found once from its
  // name so that a page's many evaluations compare no texts.
  enum class Word {
    Other,
    InfoNote,
    InfoField,
    Mmd,
    SharedNotePart,
    CanInherit,
    Note,
    DeclaredNote,
    Interfaces,
    Aggregates,
    ShowScope,
    Comments,
    Type,
    Value,
    QuotedValue,
    LongValue,
    ScopedTypeLink,
    Instances,
    Alias,
    Soft,
    ParameterInfo,
    ReturnInfo,
    MemberScopes,
    MemberSummaries,
    ParameterDefaults,
    ValueDescriptions,
    Subclasses,
    Implementors,
    Superclasses,
    InheritedMembers,
    ShowSourceCode,   // the set's option "Show Source Code"
    SourceCode,       // the build read code for the member
    LongSourceCode,   // more lines of it than are shown unfolded
    SourcePlace,      // the build knows where the item is declared
    SourceLink,       // and that place has an address
    SourceNotice,     // the build tells why it shows no code or place
    NotDocumented,            // the source lists items that are not documented
    SuperclassNotDocumented,  // the element's superclass is one of them
    Attributes,
    Deprecated,
    ScopeMark,  // the item is Private or Protected, whatever the set shows of scopes
  };

  void ResolveWords();
  bool EvaluateFor(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                   const TemplateBuildServices& processor) const;
  static QString GetContentName(const QStringList& parts) { return parts.size() < 3 ? QString() : parts[2]; }

  QString pContentName;
  QString pBareName;            // the name without a leading "~"
  CIKey pBareKey{QString()};    // pBareName, searched for among the entries on every evaluation
  bool pNegated = false;
  bool pIsLoopPass = false;     // a LOOPPASS comparison, never looked up
  char16_t pLoopPassOp = 0;     // '<', '>' or '=', 0 for none
  double pLoopPassBound = 0;
  bool pSetsTypeLink = false;   // TYPE: a member's block gets its TYPE_LINK
  Word pWord = Word::Other;
  qint64 pSourceCountCode = 0;  // element kind counted for a source, 0 for none
  qint64 pMemberCountCode = 0;  // member kind counted for an element, 0 for none
  qint64 pNestedCountCode = 0;  // element kind counted inside a module (NESTED_...), 0 for none
  char16_t pMemberCountOp = 0;  // MEMBER_COUNT's '<', '>' or '=', 0 for none
  double pMemberCountBound = 0;
};
