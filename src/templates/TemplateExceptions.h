#pragma once

#include "platform/RuntimeException.h"

// Errors of the template engine, raised while a template is parsed; only the
// refusal of blocks nested too deep carries a message. A loop of sub-page templates is not a malformed
// template, so it stands beside TemplateProcessingException, not below it.
ZOB_DECLARE_EXCEPTION(TemplateProcessingException, RuntimeException);
ZOB_DECLARE_EXCEPTION(SubPageProcessingFailedException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(MissingSubPageTemplateException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(TemplateLoopException, RuntimeException);
