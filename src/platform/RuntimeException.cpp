/*
 * Keeps the what() bytes in the object, so the returned pointer outlives the call.
 */
#include "platform/RuntimeException.h"

const char* RuntimeException::what() const noexcept {
  if (pWhat.isEmpty())
    pWhat = pMessage.isEmpty() ? QByteArray("runtime exception") : pMessage.toUtf8();
  return pWhat.constData();
}
