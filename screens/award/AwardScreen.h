// AwardScreen: what every screen after a run shares. Each one is built from a layout file of
// the interface payload at the window's size, tells the trace when it is shown and closed
// ({"kind":"ui","name":<layout>,"change":"show"|"hide"}), tells its buttons apart from the
// buttons of the screens around it, and fills labels and pictures by item name.
#pragma once

#include <string>
#include <vector>

#include "gui/QLBGUILayout.h"
#include "hud/GuiLayoutDelegate.h"
#include "platform/base/RefPtr.h"

namespace zl {

class Node;
class Ref;
class SpriteNode;

/// The layout loading and helpers of one screen (a base of each screen class).
class AwardScreen {
public:
    virtual ~AwardScreen() = default;
    /// Loads `fileName` from the interface payload, sized to the window, and adds it to
    /// `parent`; null (after one log line from the loader) when it does not load. `delegate`
    /// replaces the usual one.
    QLBGUILayout* loadScreenLayout(const std::string& fileName, Node* parent, int zOrder = 0,
                                   class AwardLayoutDelegate* delegate = nullptr);
    /// The first layout this screen loaded (its own), or null.
    QLBGUILayout* screenLayout() const { return layout_.get(); }

    /// Writes the "ui" trace record of `layoutName`.
    static void traceScreen(const std::string& layoutName, bool shown);
    /// The name of the button a click notification is about, when that button lies inside
    /// `container`; "" otherwise (another screen's button).
    static std::string clickedButtonIn(Ref* notification, const Node* container);
    /// The node of the item `name` in `layout`, searched through nested layouts too.
    static Node* findNode(const QLBGUILayout* layout, const std::string& name);
    /// Sets the text of the label `name` (nothing when there is none).
    static void setText(const QLBGUILayout* layout, const std::string& name, const std::string& text);
    /// Shows or hides the item `name` (nothing when there is none).
    static void setShown(const QLBGUILayout* layout, const std::string& name, bool shown);
    /// A sprite of an atlas frame, else of a picture file found through the search paths; null
    /// when neither exists.
    static SpriteNode* pictureNamed(const std::string& frameOrPath);
    /// Puts `picture` in the middle of `holder`, scaled to fit inside it; replaces an earlier one.
    static void placePicture(Node* holder, SpriteNode* picture, int tag);
    /// The store picture "<store payload>/<item>.png" of the catalog item `item` ("" when the
    /// catalog has no such item).
    static std::string storePicturePath(const std::string& item);
    /// The interface frame that stands in for an item without a store picture of its own (the
    /// coin and gem icons), or "".
    static std::string standInFrameFor(const std::string& item);
    /// Shares the game to the social network and reports it to the adventures.
    static void shareAndReport();
    /// Keeps `object` alive to the end of the frame: a screen that closes from its own button
    /// handler is removed by its owner while the handler still runs.
    static void keepForThisFrame(Ref* object);
    /// Fills a printf-style format from content with `values`: each %d, %i, %s or %@ takes the
    /// next value in turn, %% is a percent sign, and anything else is copied as it stands.
    /// Content never reaches printf itself.
    static std::string fillFormat(const std::string& format, const std::vector<std::string>& values);

private:
    static void localizeLabels(const QLBGUILayout* layout);

    RefPtr<QLBGUILayout> layout_;
};

/// The interface layout delegate (pack paths, the window's size, captions falling back to the
/// label's name) that also keeps the layout it loaded.
class AwardLayoutDelegate : public GuiLayoutDelegate {
public:
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    QLBGUILayout* loaded = nullptr;
};

}  // namespace zl
