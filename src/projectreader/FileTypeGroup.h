#pragma once

#include "projectreader/FileType.h"

#include <QList>
#include <QString>
#include <memory>

// The records of one group of file types, in the order they are built.
using FileTypeList = QList<std::shared_ptr<const FileType>>;

// The attributes of one type as a group declares it.
struct FileTypeAttributes {
  QString displayName{};
  QString extensions{};
  QString macType{};
  QString macCreator{};
  QString mimeType{};
  bool imported = true;
  QString conformsTo{};
  QString uniformTypeIdentifier{};  // set only when not empty
};

// Builds one record of a group: sets every attribute before the text form is
// first taken, so the type is registered once, with its final attributes.
// Appends the record to `group` and returns it.
std::shared_ptr<const FileType> AddFileType(FileTypeList& group,
                                            const FileTypeAttributes& attributes);
