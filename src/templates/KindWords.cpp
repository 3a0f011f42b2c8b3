/*
 * Turns the numeric type code of an element or member into the words a reader sees, by walking a
 * small fixed table. Elements and members have separate tables, so a caller must know which sort
 * of code it holds and pick the function that fits. A code without an entry gives a null text.
 */
#include "templates/KindWords.h"

#include "model/ItemTypeCodes.h"

namespace {

// The words are string literals, so the pointers stay valid for the whole run and an entry owns
// nothing.
struct Words {
  qint64 code;
  const char* words;
};

const Words kElementWords[] = {{ElementType::Class, "Class"},
                               {ElementType::Interface, "Interface"},
                               {ElementType::Module, "Module"},
                               {ElementType::Window, "Window"},
                               {ElementType::Menu, "Menu"},
                               {ElementType::ContainerControl, "Container control"},
                               {ElementType::Folder, "Folder"},
                               {ElementType::WebPage, "Web page"},
                               {ElementType::WebDialog, "Web dialog"},
                               {ElementType::WebContainer, "Web container"}};

const Words kMemberWords[] = {{MemberType::Constant, "Constant"},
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
                              {MemberType::Enum, "Enumeration"}};

// Taking the table by reference keeps its length in the type, so a row added to either table is
// searched without a count to update.
template <size_t N>
QString Find(const Words (&table)[N], qint64 code) {
  // The first entry with the code wins. The words are read as Latin-1, so a table text must not
  // hold characters beyond that set.
  for (const Words& entry : table)
    if (entry.code == code) return QString::fromLatin1(entry.words);
  return QString();
}

}  // namespace

namespace KindWords {

QString ForElement(qint64 elementTypeCode) { return Find(kElementWords, elementTypeCode); }
QString ForMember(qint64 memberTypeCode) { return Find(kMemberWords, memberTypeCode); }

}  // namespace KindWords
