// CharMapLabel: the fixed-width digit label of the run's interface, drawn from the character
// map "labelatlas.png" (cells of 10 x 13 pixels from "." onward). Widgets put one where a
// layout label stood; the digits are drawn in a holder scaled to the height of that label,
// so that the label's own horizontal scale stays free for squeezing long numbers. Like the
// engine's own character-map label, it is placed by its lower left corner.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/render/AtlasLabel.h"
#include "platform/scene/Node.h"

namespace zl {

class AtlasLabel;

/// Digits over the character map, in a holder node.
class CharMapLabel : public Node {
public:
    static constexpr char kCharMapFile[] = "labelatlas.png";
    /// A cell, points (the picture is drawn at content scale 2).
    static constexpr float kCellWidth = 5, kCellHeight = 6.5f;
    static constexpr unsigned char kFirstChar = '.';

    /// A label of `text` whose digits are `height` points tall (0: the map's own height).
    static CharMapLabel* create(const std::string& text, float height = 0);
    bool initWithText(const std::string& text, float height);

    void setString(const std::string& text);
    const std::string& getString() const;
    /// The digits themselves (their horizontal scale squeezes the number), or null when the
    /// character map did not load.
    AtlasLabel* getAtlasLabel() const { return label_.get(); }
    /// The horizontal scale of the digits (1 when there is no map).
    float getTextScaleX() const;
    void setTextScaleX(float scale);

private:
    RefPtr<AtlasLabel> label_;
    std::string text_;
};

}  // namespace zl
