#include "templates/KindWords.h"

#include "pages/zobMergedSubelementSet.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/KindCast.h"

namespace {

struct Named {
  qint64 code;
  const char* words;
};

constexpr Named kElementWords[] = {
    {ElementType::Class, "Class"},           {ElementType::Interface, "Interface"},
    {ElementType::Module, "Module"},         {ElementType::Window, "Window"},
    {ElementType::Menu, "Menu"},             {ElementType::ContainerControl, "Container control"},
    {ElementType::Folder, "Folder"},         {ElementType::WebPage, "Web page"},
    {ElementType::WebDialog, "Web dialog"},  {ElementType::WebContainer, "Web container"},
};

constexpr Named kMemberWords[] = {
    {MemberType::Constant, "Constant"},
    {MemberType::EventHandler, "Event handler"},
    {MemberType::MenuHandler, "Menu handler"},
    {MemberType::Method, "Method"},
    {MemberType::EventDefinition, "Event definition"},
    {MemberType::Property, "Property"},
    {MemberType::Note, "Note"},
    {MemberType::ExternalMethod, "External method"},
    {MemberType::SharedMethod, "Shared method"},
    {MemberType::Delegate, "Delegate"},
    {MemberType::ComputedProperty, "Computed property"},
    {MemberType::SharedComputedProperty, "Shared computed property"},
    {MemberType::SharedProperty, "Shared property"},
    {MemberType::Structure, "Structure"},
    {MemberType::Enum, "Enumeration"},
};

template <std::size_t N>
QString Find(const Named (&table)[N], qint64 code) {
  for (const Named& entry : table)
    if (entry.code == code) return QString::fromLatin1(entry.words);
  return QString();
}

}  // namespace

namespace KindWords {

QString OfElementType(qint64 typeCode) { return Find(kElementWords, typeCode); }

QString OfMemberType(qint64 typeCode) { return Find(kMemberWords, typeCode); }

QString Of(const rbCore& item) {
  if (const auto* member = KindCast<rbSubElement>(&item)) return OfMemberType(member->GetTypeID());
  if (const auto* merged = KindCast<zobMergedSubelementSet>(&item)) {
    const SubElementVector members = merged->GetAllSubElements();
    return members.isEmpty() || !members.first() ? QString() : OfMemberType(members.first()->GetTypeID());
  }
  if (const auto* element = KindCast<rbElementCore>(&item)) return OfElementType(element->GetTypeID());
  return QString();
}

}  // namespace KindWords
