// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the tone queue needs of the sounds it plays, by handle. The sound slots provide it; tests
// of the queue put a recording stand-in in their place.

namespace newcomer {

class QueuedSounds {
  public:
    virtual void sub__sndplay(int handle) = 0;
    virtual bool func__sndplaying(int handle) = 0;
    virtual void sub__sndclose(int handle) = 0;

  protected:
    ~QueuedSounds() = default;
};

}  // namespace newcomer
