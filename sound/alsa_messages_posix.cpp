// SPDX-License-Identifier: GPL-2.0-or-later
// alsa-lib's error handler replaced by one that says nothing, through the copy of the library
// that SDL uses: opened by its name, it is the copy already loaded (the classic SDL 1.2 links
// it) or the one SDL 2 opens later under sdl12-compat, and no dependency of the program's own.
// Where there is no alsa-lib, nothing is opened and nothing changes.
#include <dlfcn.h>

#include <cstring>

#include "sound/alsa_messages.h"

namespace newcomer {
namespace {

// alsa-lib's handler: the file, line and function that failed, the error number, then a printf
// format and its arguments.
extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
static void say_nothing(const char*, int, const char*, int, const char*, ...) {}
}

}  // namespace

void silence_alsa_messages() {
    // The library stays open for the rest of the process, with the handler in it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
    if (symbol == nullptr) return;
    SetAlsaErrorHandler set_handler = nullptr;
    std::memcpy(&set_handler, &symbol, sizeof set_handler);
    set_handler(say_nothing);
}

}  // namespace newcomer
