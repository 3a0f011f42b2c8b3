// Reading an element's members from the "#tag" blocks of its item file: the
// block kind picks the member kind, the kind's declaration grammar reads the
// block, and the member built from that declaration is appended to its list.

#include "grammars/BlockSummary.h"
#include "grammars/TagLineDescription.h"
#include "grammars/rbElementGrammars.h"
#include "elements/rbElement.h"
#include "model/ModelExceptions.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"
#include "platform/TextCase.h"

#include <QStringList>
#include <array>

namespace {

using Grammar = rbElementGrammars::Declaration (*)(const QString&);

// The declaration of a block; a block its grammar refuses ends the read.
// The grammar reads the block without the tag line's description, which
// joins the declaration as "Description".
DeclarationDictionary declarationOf(Grammar grammar, const QString& blockText, const char* kindWord) {
  // The grammar gets the shortened block, but the error text below summarises the whole block as
  // it was passed in.
  const rbElementGrammars::DescribedBlock block = rbElementGrammars::TakeTagLineDescription(blockText);
  std::optional<DeclarationDictionary> declaration = grammar(block.blockText);
  if (!declaration)
    throw zoProjectParsingException(QStringLiteral("The %1 block \"%2\" does not read.")
                                        .arg(QLatin1String(kindWord), rbElementGrammars::BlockSummary(blockText)));
  // With no tag line description the key is not inserted here, and the declaration stays as the
  // grammar returned it.
  if (!block.description.isEmpty()) declaration->insert(QStringLiteral("Description"), block.description);
  // The dictionary sits inside the optional, so a plain return would copy it; the move hands it
  // over.
  return std::move(*declaration);
}

// Decides between the plain and the shared list for methods, properties and computed properties.
// The comparison ignores case, so "shared" counts as well.
bool isShared(const DeclarationDictionary& declaration) {
  return textEquals(rbCore::ExtractStringPropertyFromDictionary(&declaration, QStringLiteral("Shared")), u"Shared");
}

// Makes the member first and then runs its declaration step, so the kind's
// own step runs; a member whose step raises is not appended.
template <typename Kind>
void appendNew(SubElementList& list, qint64 parentTypeCode, const DeclarationDictionary& declaration,
               qsizetype blockAt) {
  // parentTypeCode is the code of the element that holds the member, not of the member itself.
  auto member = std::make_shared<Kind>();
  member->ReadDeclaration(parentTypeCode, &declaration);
  // The offset does not come from the declaration, so it is set separately, before the member goes
  // into the list.
  member->SetItemFileOffset(blockAt);
  // Blocks are appended as they are read, without sorting: in an empty list, constants A and then
  // B become GetConstant(1) and GetConstant(2).
  list.Append(member);
}

// Pairs a tag word with the method that reads such a block. The methods are virtual, so a call
// through the pointer still reaches a subclass's override.
struct BlockKind {
  const char16_t* word;
  void (rbElement::*extract)(const QString&);
};

}  // namespace

// Eleven words serve fourteen lists, because method, property and computed property blocks are
// each split again by isShared. The table sits inside the method because the extract methods it
// points to are protected. It is static, so it is built on the first call and then reused.
void rbElement::ExtractSubElement(const QString& tagName, const QString& blockText) {
  // Tested in this order; the whole word must match, case ignored.
  static const std::array<BlockKind, 11> kBlockKinds{{
      {u"method", &rbElement::ExtractMethod},
      {u"Hook", &rbElement::ExtractEventDefinition},
      {u"Event", &rbElement::ExtractEventHandler},
      {u"MenuHandler", &rbElement::ExtractMenuHandler},
      {u"Property", &rbElement::ExtractProperty},
      {u"Constant", &rbElement::ExtractConstant},
      {u"ComputedProperty", &rbElement::ExtractComputedProperty},
      {u"DelegateDeclaration", &rbElement::ExtractDelegate},
      {u"Structure", &rbElement::ExtractStructure},
      {u"Enum", &rbElement::ExtractEnum},
      {u"externalmethod", &rbElement::ExtractExternalMethod},
  }};
  // Takes the handler of the first matching word. An exception from the handler passes through to
  // the caller.
  for (const BlockKind& kind : kBlockKinds) {
    if (textEquals(tagName, kind.word)) {
      (this->*kind.extract)(blockText);
      // Leaves at once, so the base below sees only blocks that matched no word.
      return;
    }
  }
  rbElementCore::ExtractSubElement(tagName, blockText);  // "ViewBehavior" and the like
}

// The declaration is read once and kept, since its "Shared" entry picks both the class and the
// list. A shared method therefore counts in CountSharedMethods and not in CountMethods.
void rbElement::ExtractMethod(const QString& blockText) {
  const DeclarationDictionary declaration =
      declarationOf(rbElementGrammars::ParseMethodWithScanningParser, blockText, "Method");
  if (isShared(declaration))
    appendNew<rbSharedMethod>(pSharedMethods, GetTypeID(), declaration, pReadingBlockAt);
  else
    appendNew<rbMethod>(pMethods, GetTypeID(), declaration, pReadingBlockAt);
}

// "Hook" blocks define events, while "Event" blocks hold handlers for them; the two go to separate
// lists.
void rbElement::ExtractEventDefinition(const QString& blockText) {
  appendNew<rbEventDefinition>(
      pEventDefinitions, GetTypeID(),
      declarationOf(rbElementGrammars::ParseEventDefinitionWithScanningParser, blockText, "Hook"), pReadingBlockAt);
}

// The declaration is made as an argument, so a block that does not read raises before appendNew
// starts and leaves the list unchanged.
void rbElement::ExtractEventHandler(const QString& blockText) {
  appendNew<rbEventHandler>(pEventHandlers, GetTypeID(),
                            declarationOf(rbElementGrammars::ParseEventHandlerWithScanningParser, blockText, "Event"),
                            pReadingBlockAt);
}

// The last text passed to declarationOf is used only in its error message; the grammar function
// decides how the block is read.
void rbElement::ExtractMenuHandler(const QString& blockText) {
  appendNew<rbMenuHandler>(
      pMenuhandlers, GetTypeID(),
      declarationOf(rbElementGrammars::ParseMenuHandlerWithScanningParser, blockText, "MenuHandler"), pReadingBlockAt);
}

// Split like methods: the same grammar reads both forms, and only afterwards does the "Shared"
// entry choose the list.
void rbElement::ExtractProperty(const QString& blockText) {
  const DeclarationDictionary declaration =
      declarationOf(rbElementGrammars::ParsePropertyWithScanningParser, blockText, "Property");
  if (isShared(declaration))
    appendNew<rbSharedProperty>(pSharedProperties, GetTypeID(), declaration, pReadingBlockAt);
  else
    appendNew<rbProperty>(pProperties, GetTypeID(), declaration, pReadingBlockAt);
}

// The temporary declaration lives until appendNew returns, so passing it by reference is enough.
void rbElement::ExtractConstant(const QString& blockText) {
  appendNew<rbConstant>(pConstants, GetTypeID(),
                        declarationOf(rbElementGrammars::ParseConstantWithScanningParser, blockText, "Constant"),
                        pReadingBlockAt);
}

// The third kind that is split by "Shared"; both branches store the same block offset.
void rbElement::ExtractComputedProperty(const QString& blockText) {
  const DeclarationDictionary declaration =
      declarationOf(rbElementGrammars::ParseComputedPropertyWithScanningParser, blockText, "ComputedProperty");
  if (isShared(declaration))
    appendNew<rbSharedComputedProperty>(pSharedComputedProperties, GetTypeID(), declaration, pReadingBlockAt);
  else
    appendNew<rbComputedProperty>(pComputedProperties, GetTypeID(), declaration, pReadingBlockAt);
}

// The tag word is "DelegateDeclaration", unlike the shorter class and list names, and the error
// message uses the tag word.
void rbElement::ExtractDelegate(const QString& blockText) {
  appendNew<rbDelegate>(
      pDelegates, GetTypeID(),
      declarationOf(rbElementGrammars::ParseDelegateWithScanningParser, blockText, "DelegateDeclaration"),
      pReadingBlockAt);
}

// Has no shared form, so the declaration goes straight to the one list.
void rbElement::ExtractStructure(const QString& blockText) {
  appendNew<rbStructure>(pStructures, GetTypeID(),
                         declarationOf(rbElementGrammars::ParseStructureWithScanningParser, blockText, "Structure"),
                         pReadingBlockAt);
}

// Like structures, enums are filed without looking at "Shared".
void rbElement::ExtractEnum(const QString& blockText) {
  appendNew<rbEnum>(pEnums, GetTypeID(),
                    declarationOf(rbElementGrammars::ParseEnumWithScanningParser, blockText, "Enum"), pReadingBlockAt);
}

// External methods have a grammar and a list of their own and do not appear among the plain
// methods.
void rbElement::ExtractExternalMethod(const QString& blockText) {
  appendNew<rbExternalMethod>(
      pExternalMethods, GetTypeID(),
      declarationOf(rbElementGrammars::ParseExternalMethodWithScanningParser, blockText, "ExternalMethod"),
      pReadingBlockAt);
}
