// ButtonSoundSource: what the click sound needs to know of a pressed button. Buttons implement
// it so that the application frame can play their sound without knowing the button classes.
#pragma once

#include <string>

namespace zl {

/// A pressed control that may name its own click sound.
class ButtonSoundSource {
public:
    virtual ~ButtonSoundSource() = default;
    /// The sound file to play when pressed; empty for the default tap.
    virtual std::string getActionSoundName() const = 0;
};

}  // namespace zl
