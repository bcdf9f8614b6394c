#pragma once
// An ActivityHost that hears nothing and draws 0: a test's fake host
// overrides only what that test watches.
#include "toolkit/ActivityHost.h"

namespace lex::fakes {

class QuietHost : public ActivityHost {
public:
    int random(int) override { return 0; }
    std::int64_t milliseconds() override { return 0; }
    void startSound(std::string_view, int) override { }
    void stopAllSounds() override { }
    void playClip(std::string_view, std::string_view) override { }
    void hostCommand(std::string_view, std::string_view) override { }
    void setSystemPointerHidden(bool) override { }
};

}  // namespace lex::fakes
