/*
 * Keeps one hook pointer per thread; each scope restores the one it replaced, so nested scopes
 * must end in reverse order.
 */
#include "markdown/ConversionHook.h"

namespace {
thread_local mmd::ConversionHook* tCurrentHook = nullptr;
}  // namespace

namespace mmd {

ConversionHook* CurrentConversionHook() { return tCurrentHook; }

ScopedConversionHook::ScopedConversionHook(ConversionHook* hook) : previous(tCurrentHook) {
  tCurrentHook = hook;
}

ScopedConversionHook::~ScopedConversionHook() { tCurrentHook = previous; }

}  // namespace mmd
