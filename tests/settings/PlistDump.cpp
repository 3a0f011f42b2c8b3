#include "PlistDump.h"

#include "settings/kova_ArrayProperty.h"
#include "settings/kova_DataProperty.h"
#include "settings/kova_DictProperty.h"

#include <QStringList>

namespace {

QString dumpDict(const kova_DictProperty& dict) {
  QStringList entries;
  for (qint64 i = 1; i <= dict.Count(); ++i)
    entries.append(dict.GetKey(i) + u'=' + DumpValue(dict.GetItem(i)));
  return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

}  // namespace

QString DumpValue(const std::shared_ptr<kova_PropertyCore>& value) {
  if (!value) return QStringLiteral("absent");
  if (const auto dict = std::dynamic_pointer_cast<kova_DictProperty>(value)) return dumpDict(*dict);
  if (const auto array = std::dynamic_pointer_cast<kova_ArrayProperty>(value)) {
    QStringList items;
    for (qint64 i = 1; i <= array->Count(); ++i) items.append(DumpValue(array->GetItem(i)));
    return u'[' + items.join(QStringLiteral(", ")) + u']';
  }
  if (const auto data = std::dynamic_pointer_cast<kova_DataProperty>(value))
    return QStringLiteral("data:") + QString::fromUtf8(data->GetDecodedValueAsString());
  return value->GetTypeAsString() + u':' + value->GetValueAsString();
}

QString DumpList(const kova_PropertyList& list) {
  QStringList entries;
  for (qint64 i = 1; i <= list.Count(); ++i)
    entries.append(list.GetKey(i) + u'=' + DumpValue(list.GetItem(i)));
  return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}
