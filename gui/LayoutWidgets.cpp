/*
 * Fills the class factory with the gui module's widgets, so that a class name can be turned into
 * an object by ObjFromName::Create. It has to run before the first such lookup, since a name not
 * yet registered gives null there.
 */
#include "gui/LayoutWidgets.h"

#include "gui/FitScaleNode.h"
#include "gui/GUIExtrasButton.h"
#include "gui/GUIParticleNode.h"
#include "gui/GUITiledSprite.h"
#include "gui/NineSliceSprite.h"
#include "gui/ProgressBar.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBBounceToggle.h"
#include "gui/QLBColoredQuad.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBNode.h"
#include "gui/QLBSprite.h"
#include "gui/QLBTTFLabel.h"

namespace zl {

// The order of the calls carries no meaning, because the registry is keyed by name.
void registerLayoutWidgets() {
    // Each class guards its own registration.
    QLBGUILayout::registerClass();
    QLBBounceButton::registerClass();
    QLBToggle::registerClass();
    GUIExtrasButton::registerClass();
    QLBTTFLabel::registerClass();
    QLBSprite::registerClass();
    QLBNode::registerClass();
    QLBRenderedShape::registerClass();
    QLBColoredQuad::registerClass();
    NineSliceSprite::registerClass();
    FitScaleNode::registerClass();
    GUITiledSprite::registerClass();
    ProgressBar::registerClass();
    GUIParticleNode::registerClass();
}

}  // namespace zl
