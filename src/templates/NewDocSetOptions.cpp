/*
 * Fills a new options object one option at a time. The order of the AddOption calls matters, since
 * the stored rows follow it, so a new option belongs at the place where the panel adds it.
 */
#include "templates/NewDocSetOptions.h"

#include "selection/ItemAdditions.h"
#include "selection/zobDocSetOptions.h"
#include "templates/zobTemplates.h"

std::shared_ptr<zobDocSetOptions> NewDocSetOptions(bool replaceEarlierOutput) {
  using Opt = zobDocSetOptions;
  const zobTemplates::TemplateChoice choice = zobTemplates::FirstBuiltInChoice();
  auto options = std::make_shared<zobDocSetOptions>();
  options->AddOption(Opt::kTemplateIsCustom, QString());
  options->AddOption(Opt::kTemplateSet, choice.templateSet);
  options->AddOption(Opt::kStyle, choice.style);
  options->AddOption(Opt::kDefaultReferencingPath, QString());
  options->AddOption(Opt::kTopLevelFolderName, QString());
  options->AddOption(Opt::kTopLevelBreadcrumbName, QString());
  options->AddOption(Opt::kUseMultiMarkdown, ItemAdditions::MadeDocSetOptions().GetOption(Opt::kUseMultiMarkdown));
  // When the flag is false the option is left out altogether, not stored with an off value.
  if (replaceEarlierOutput)
    options->AddOption(Opt::kReplaceEarlierOutput,
                       ItemAdditions::MadeDocSetOptions().GetOption(Opt::kReplaceEarlierOutput));
  return options;
}
