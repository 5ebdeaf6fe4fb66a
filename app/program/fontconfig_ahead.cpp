/*
 * Starts fontconfig's initialisation on its own thread at construction; wait, or destruction,
 * blocks until it has finished.
 */
#include "program/fontconfig_ahead.h"

#include <fontconfig/fontconfig.h>

FontconfigAhead::FontconfigAhead()
    : m_loading(std::async(std::launch::async, [] { FcInit(); })) {}

FontconfigAhead::~FontconfigAhead() { wait(); }

void FontconfigAhead::wait() {
    if (m_loading.valid()) {
        m_loading.get();
    }
}
