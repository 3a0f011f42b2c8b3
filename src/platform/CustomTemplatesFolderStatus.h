#pragma once

// Whether the user's custom templates folder is set, exists and is a folder.
// The application object answers it once it has resolved the folder from the
// preferences; engine code asks through this interface so that it needs no
// application header, and tests give the answer.
class CustomTemplatesFolderStatus {
 public:
  virtual ~CustomTemplatesFolderStatus() = default;

  virtual bool CustomTemplatesFolderExists() const = 0;

  // The instance every caller uses. While none is set, one that answers
  // False stands in: without an application there is no custom folder.
  static const CustomTemplatesFolderStatus& current();
  // Not owned; nullptr goes back to the stand-in.
  static void setCurrent(const CustomTemplatesFolderStatus* status);
};
