#pragma once

#include <QString>

// The folder a build writes into, as the window's folder question and the
// command line's OUTPUT give it: made when it is not there yet, and checked
// to take new entries before anything is built, so that a folder that cannot
// be written is told with its cause at once and not as a failed build.
namespace OutputFolder {

enum class Ready {
  Yes,          // a folder that takes new entries
  NotAFolder,   // a file stands at the path
  NotMade,      // missing, and it or a level above could not be made
  NotWritable,  // a folder that refuses new entries
};

// Makes the folder when missing. Anything but Yes comes with `message`,
// which names the folder and says why.
Ready Prepare(const QString& path, QString& message);

}  // namespace OutputFolder
