// HudLabels: what the score widgets share: a layout label of the widget's item replaced by a
// character-map label at the label's place.
#pragma once

#include <string>

namespace zl {

class CharMapLabel;
class Node;
class QLBGUILayout;

namespace hud_labels {

/// Takes the label item `name` of `layout`, moves it by (dx, −0.3 × its height), removes it
/// from its parent and adds to `widget` a character-map label with `text`, its digits
/// `digitHeight` points tall, where it ended up. Null (nothing changes) when the layout has no
/// such item.
CharMapLabel* replaceLabel(QLBGUILayout* layout, const std::string& name, Node* widget, float dx,
                           const std::string& text, float digitHeight);

/// Sets the text of a label node, its halo rendered again when it has one; nothing for a node
/// that is no label.
void setText(Node* label, const std::string& text);

}  // namespace hud_labels
}  // namespace zl
