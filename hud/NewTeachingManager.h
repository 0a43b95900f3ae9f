// NewTeachingManager: the first-run teaching's progress and texts. The teaching type is the
// stored integer "TeachingType": 0 while teaching runs (never stored), 2 once it is over; 1 is
// neither. The main menu, the heads-up layer and the game scene put its spotlights up.
#pragma once

#include <string>
#include <vector>

namespace zl {

class Game;
class Node;
class QLBBounceButton;
class QLBGUILayout;

/// The teaching's progress (process-wide).
class NewTeachingManager {
public:
    static constexpr char kTypeKey[] = "TeachingType";
    static constexpr int kInProgress = 0, kOver = 2;
    /// The lessons' texts, by index.
    static constexpr int kTextCount = 5;
    static const char* const kTexts[kTextCount];

    static NewTeachingManager* shareInstance();
    /// Reads the stored type again (tests: a new settings store).
    void reload();

    int getCurrentType() const { return type_; }
    /// Stores `type` in memory and as "TeachingType".
    void saveCurrentType(int type);
    bool isBegin() const { return type_ == kInProgress; }
    bool isOver() const { return type_ == kOver; }
    /// The text of lesson `index` ("" out of range).
    static std::string textAt(int index);

    /// Puts the tilt lesson over `game` while teaching is not over (true), else false.
    bool moveTeaching(Game* game);
    /// A spotlight on `button` with text `textIndex` in `parent`; `others` are disabled while it
    /// is up. Nothing once teaching is over. The layer gets `tag` when it is 1 or more.
    Node* showNewTeachingWithButton(QLBBounceButton* button, int textIndex, int positionType, Node* parent,
                                    const std::vector<QLBBounceButton*>& others, bool showCount, int tag);
    /// The main menu's lesson: text 0 on its play button, the other buttons among `items`
    /// (nodes) disabled while it is up.
    void spotlightMenuPlay(Node* playButton, Node* parent, const std::vector<Node*>& items);
    /// The same for a panel; always tagged.
    Node* showNewTeachingWithLayout(QLBGUILayout* layout, int textIndex, int positionType, Node* parent,
                                    const std::vector<QLBBounceButton*>& others, int tag);

private:
    NewTeachingManager();
    int type_ = kInProgress;
};

}  // namespace zl
