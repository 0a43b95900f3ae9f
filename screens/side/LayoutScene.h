// LayoutScene: a screen built from layout files, with the answers every screen gives the
// loader: pictures and layouts from the interface pack ("com.fernwick.zorblift2.gui"), the
// window size as import size, localized captions. It keeps every reported item by name,
// observes button clicks only while it is on screen, and records its showing and closing in
// the trace ("ui" records).
#pragma once

#include <map>
#include <string>

#include "app/QLBScene.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILoadLayoutDelegate.h"
#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;
class Node;
class QLBGUILayout;

/// Answers the layout loader for a screen's interface pack.
class GuiPackDelegate : public QLBGUILoadLayoutDelegate {
public:
    /// The full path of an interface pack file, or "" when it does not exist.
    static std::string guiAssetPath(const std::string& fileName);
    /// The window size (points).
    static Size windowSize();

    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override { return guiAssetPath(fileName); }
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override { return windowSize(); }
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                  const std::string& layoutName) override;
};

/// A screen scene built from layout files.
class LayoutScene : public QLBScene, public GuiPackDelegate {
public:
    /// Loads `fileName` with this screen as delegate; the first layout loaded becomes the
    /// screen's child. False (one log line) when the file is missing.
    bool loadLayout(const std::string& fileName);
    /// The node last reported under `name`, or null.
    Node* item(const std::string& name) const;
    /// The screen's name in "ui" trace records (its class name).
    virtual const char* screenName() const = 0;

    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

    void onEnter() override;
    void onExit() override;

protected:
    /// A click on any button while the screen is shown: the notification's "buttonName" and
    /// its "button" object.
    virtual void onButton(const std::string& buttonName, Ref* button) {}
    /// Pops this screen off the scene stack.
    void close();

    std::map<std::string, RefPtr<Node>> items_;
    RefPtr<QLBGUILayout> root_;  // the screen's layout
};

/// Records a screen shown or closed: {"kind":"ui","screen":name,"change":"shown"|"closed"}.
void traceScreen(const std::string& screen, const char* change);
/// Sets the text of a label node (nothing for a node that is not a label).
void setLabelText(Node* node, const std::string& text);
/// Shows or hides a node that may be missing.
void setShown(Node* node, bool shown);

}  // namespace zl

namespace zl {

/// Records a purchase attempt or its outcome: {"kind":"purchase","product":identifier,
/// "currency":item,"price":P,"outcome":"bought"|"short"|"refused"|"pending"}.
void tracePurchase(const std::string& product, const std::string& currency, int price, const char* outcome);
/// True under the fixed-height policy (wide windows), where the store and the bank use their
/// "-pad" layouts.
bool usesPadLayouts();
/// "<base>.json", or "<base>-pad.json" under the fixed-height policy.
std::string padVariant(const std::string& base);

}  // namespace zl
