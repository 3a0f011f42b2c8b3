#pragma once

#include "platform/RuntimeException.h"

// Errors of the template engine, all raised without a message while a
// template is parsed. A loop of sub-page templates is not a malformed
// template, so it stands beside TemplateProcessingException, not below it.
ZOB_DECLARE_EXCEPTION(TemplateProcessingException, RuntimeException);
ZOB_DECLARE_EXCEPTION(SubPageProcessingFailedException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(MissingSubPageTemplateException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(TemplateLoopException, RuntimeException);
